/*
 * Checks how the axis ranges are found from the data, edited in a form and turned into steps and
 * labels. A world is filled with value pairs, keys and clicks are queued, and
 * specialCoordinateSystem then runs to its end; its result says whether axes are to be used.
 * Bounds live twice, as numbers in the axis state and as label texts with two decimals, and
 * several tests depend on the difference between them. Without a mouse the form first asks whether
 * the entries are fine, and "n" starts the editing.
 */
#include "graph/magnifier_axes.h"

#include <gtest/gtest.h>

#include "core/program_error.h"
#include "core/text_helpers.h"
#include "error_number.h"
#include "frontends/headless/headless_backend.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph_fixture.h"
#include "machine/keyboard.h"

namespace veltrix {
namespace {

using testing::addExtendedKey;
using testing::GraphWorld;

// Prepares display type 3 with a stored page and the given pairs in the active set. The page is
// stored while graphics are on, and the text screen is restored before a test begins. The mouse
// flag decides whether editing starts at once or after the question.
struct AxesWorld : GraphWorld {
    explicit AxesWorld(std::initializer_list<std::pair<float, float>> pairs, bool mouse = false)
        : GraphWorld(3, mouse) {
        setGraphicsScreen(ui);
        storePage(ui);
        returnToTextScreen(ui);
        DataSet& set = app.active();
        for (const auto& [x, y] : pairs) {
            // The count is raised before it serves as index, because pairs are stored from index
            // 1.
            ++set.pairCount;
            set.xValues[static_cast<std::size_t>(set.pairCount)] = x;
            set.yValues[static_cast<std::size_t>(set.pairCount)] = y;
        }
    }
    const AxisState& axis() const { return app.active().axis; }
    const std::string& label(LabelSlot slot) const { return app.active().labels[slot]; }
};

TEST(AutoRange, SmallestAndLargestOfEachAxis) {
    // The pairs are unsorted and the extremes lie in different pairs, so x and y have to be
    // searched separately.
    AxesWorld w({{3, -1}, {1, 4}, {7, 2}, {5, 0.5f}});
    autoRange(w.ui);
    EXPECT_FLOAT_EQ(w.axis().xMin, 1);
    EXPECT_FLOAT_EQ(w.axis().xMax, 7);
    EXPECT_FLOAT_EQ(w.axis().yMin, -1);
    EXPECT_FLOAT_EQ(w.axis().yMax, 4);
}

TEST(SpecialAxes, KineticsModeDrawsFromZeroWithoutADialog) {
    AxesWorld w({{0, 0.9f}, {60, 0.7f}, {120, 0.55f}, {180, 0.42f}});
    // No keys are queued, so any dialog would end in ScriptEnded.
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::Kinetics));
    EXPECT_TRUE(w.machine.graphicsShown());
    EXPECT_FLOAT_EQ(w.axis().yMin, 0);
    EXPECT_FLOAT_EQ(w.axis().yMax, 0.9f);
    // A step is a tenth of the range: 0.9 / 10 = 0.09 for y and 180 / 10 = 18 for x. The smallest
    // y in the data is 0.42, yet the axis starts at 0.
    EXPECT_FLOAT_EQ(w.axis().yStep, 0.09f);
    EXPECT_FLOAT_EQ(w.axis().xStep, 18);
    EXPECT_EQ(w.label(ZoomXStep), padLabel("   18.00"));
    EXPECT_EQ(w.app.axesDrawn, 1);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(SpecialAxes, AllXEqualGetsARangeOfOne) {
    AxesWorld w({{2, 1}, {2, 3}, {2, 5}});
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::Kinetics));
    EXPECT_FLOAT_EQ(w.axis().xMin, 2);
    // Equal bounds would leave a range of zero, so the upper one is raised by 1, from 2 to 3, and
    // the step becomes 0.1.
    EXPECT_FLOAT_EQ(w.axis().xMax, 3);
    EXPECT_FLOAT_EQ(w.axis().xStep, 0.1f);
}

TEST(SpecialAxes, TypedBoundsAreAppliedAndShownWithTwoDecimals) {
    AxesWorld w({{0, 1}, {10, 7}, {20, 13}}, true);
    // With a mouse the editing starts at once. Title, Date, XName, XUnit as they are;
    // 0.005 as smallest x, ended by a click on the "j" button; a key on the graph.
    w.backend.addKeys("\r\r\r\r0.005");
    for (const InputKind kind : {InputKind::ButtonDown, InputKind::ButtonUp}) {
        InputEvent e;
        e.kind = kind;
        e.button = 1;
        // A cell position is given as column, then row: column 35 in row 23.
        e.position = {PointerPosition::Unit::Cell, 35, 23};
        w.backend.add(e);
    }
    w.backend.addKeys("\r");
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly));
    EXPECT_FLOAT_EQ(w.axis().xMin, 0.005f);
    // The bound keeps the typed 0.005, but 1.999 is a tenth of 20 - 0.01, the bound as shown; 20 -
    // 0.005 would give 1.9995. The step's own label rounds to 2.00.
    EXPECT_FLOAT_EQ(w.axis().xStep, 1.999f);
    EXPECT_EQ(w.label(ZoomXMin), padLabel("    0.01"));
    EXPECT_EQ(w.label(ZoomXStep), padLabel("    2.00"));
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(SpecialAxes, EveryFieldLeftAppliesTheShownRangesAgain) {
    AxesWorld w({{0, 1}, {10, 7}, {20, 13}});
    // "n": edit; 0.005 as smallest x, then down through the other fields: the refreshed
    // 0.01 is what counts in the end.
    w.backend.addKeys("n\r\r\r\r0.005\r");
    // After the smallest x, five fields remain, from the largest x to the largest y. The fifth
    // Down leaves the last field and brings back the question, which "j" answers.
    for (int i = 0; i < 5; ++i) {
        addExtendedKey(w.backend, scan::Down);
    }
    w.backend.addKeys("j\r");
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly));
    EXPECT_FLOAT_EQ(w.axis().xMin, 0.01f);
    EXPECT_EQ(w.label(ZoomXMin), padLabel("    0.01"));
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(SpecialAxes, UpFromTheFirstFieldWrapsToTheLargestY) {
    AxesWorld w({{0, 1}, {10, 7}});
    w.backend.addKeys("n");
    addExtendedKey(w.backend, scan::Up);
    w.backend.addKeys("20\r");  // largest y, then the end of the fields
    w.backend.addKeys("j\r");
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly));
    EXPECT_FLOAT_EQ(w.axis().yMax, 20);
    // The step follows the typed bound: (20 - 1) / 10 = 1.9.
    EXPECT_FLOAT_EQ(w.axis().yStep, 1.9f);
}

TEST(SpecialAxes, AClickInAFieldEditsThatOneNext) {
    AxesWorld w({{0, 1}, {10, 7}}, true);
    // Editing starts in the title at once; the click on the largest y's field (row 20)
    // ends it, then 20 goes there and the fields end below it.
    for (const InputKind kind : {InputKind::ButtonDown, InputKind::ButtonUp}) {
        InputEvent e;
        e.kind = kind;
        e.button = 1;
        e.position = {PointerPosition::Unit::Cell, 50, 20};
        w.backend.add(e);
    }
    w.backend.add(WaitTicks{2});
    w.backend.addKeys("20\rj\r");
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly));
    EXPECT_FLOAT_EQ(w.axis().yMax, 20);
    EXPECT_EQ(w.label(Title), w.app.sets[1].labels[Title]);
}

TEST(SpecialAxes, ABoundThatIsNoNumberReadsAsZero) {
    AxesWorld w({{2, 1}, {10, 7}});
    // Four Enters pass the text fields, so "abc" lands in the smallest x. The Esc makes the call
    // return false, but the bound of 0 has already replaced the 2 from the data.
    w.backend.addKeys("n\r\r\r\rabc\r\x1b");
    EXPECT_FALSE(specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly));
    EXPECT_FLOAT_EQ(w.axis().xMin, 0);
}

TEST(SpecialAxes, EqualBoundsTypedBuzzAndGetOneMore) {
    AxesWorld w({{0, 1}, {10, 7}});
    w.backend.addKeys("n\r\r\r\r\r");
    w.backend.addKeys("0\r");  // largest x = smallest x
    w.backend.addKeys("\x1b");
    EXPECT_FALSE(specialCoordinateSystem(w.ui, specialAxesMode::WithPoints));
    // The typed 0 equals the smallest x, so the upper bound becomes 0 + 1, the same rule as for
    // equal data values, here announced by a low buzz.
    EXPECT_FLOAT_EQ(w.axis().xMax, 1);
    EXPECT_EQ(w.machine.soundLog().back().frequencyHz, 60);
}

TEST(SpecialAxes, EscInAFieldDrawsNothing) {
    AxesWorld w({{0, 1}, {10, 7}});
    w.backend.addKeys("n\rNeu\r\x1b");
    EXPECT_FALSE(specialCoordinateSystem(w.ui, specialAxesMode::WithPoints));
    EXPECT_EQ(w.app.axesDrawn, 0);
    EXPECT_FALSE(w.machine.graphicsShown());
    // Typing overwrites in place: "Neu" replaces three characters of the date and the rest
    // remains. Leaving by Esc does not undo fields that were already completed.
    EXPECT_EQ(w.label(Date), padLabel("Neu03.1991"));  // typed over, before the Esc
}

TEST(SpecialAxes, EscAtTheQuestionAccepts) {
    AxesWorld w({{0, 1}, {10, 7}});
    // Here Esc answers the question and means yes, while Esc inside a field abandons the axes.
    // With points to follow, the graph stays on the screen and no closing key is read.
    w.backend.addKeys("\x1b");
    EXPECT_TRUE(specialCoordinateSystem(w.ui, specialAxesMode::WithPoints));
    EXPECT_TRUE(w.machine.graphicsShown());  // the points are drawn next
}

TEST(SpecialAxes, ARangeWithoutScaleIsADivisionByZero) {
    // The y range is 0.005, and a tenth of it, 0.0005, is 0.00 at two decimals. The bounds differ,
    // yet there is no usable scale, and the program error reaches the caller.
    AxesWorld w({{0, 1}, {10, 1.005f}});
    w.backend.addKeys("j");
    EXPECT_EQ(errorOf([&] { specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly); }),
              errors::DivisionByZero);
}

TEST(SpecialAxes, NoPairsOnlyTheMessage) {
    AxesWorld w({});
    // The one Enter dismisses the message; the form is never offered and no axes are drawn.
    w.backend.addKeys("\r");
    EXPECT_FALSE(specialCoordinateSystem(w.ui, specialAxesMode::AxesOnly));
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
    EXPECT_EQ(w.app.axesDrawn, 0);
}

}  // namespace
}  // namespace veltrix
