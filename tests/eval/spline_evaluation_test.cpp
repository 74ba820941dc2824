#include "eval/spline_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/cp437.h"
#include "core/number_text.h"
#include "core/real_conversions.h"
#include "error_number.h"
#include "eval/spline_fit.h"
#include "graph/axis_mapping.h"
#include "graph/graph_fixture.h"
#include "graph/graph_layout.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "pair_vectors.h"

namespace veltrix {
namespace {

using testing::GraphWorld;
using testing::pairVectors::setPairs;

constexpr char AltC = 46;  // clears the input field

// A CGA world with empty pages and the axis state of a drawn coordinate system.
struct SplineWorld : GraphWorld {
    SplineWorld(float xMax, float yMin, float yMax) : GraphWorld(1) {
        setGraphicsScreen(ui);
        storePage(ui);
        returnToTextScreen(ui);
        testing::setAxis(app, 0, xMax, yMin, yMax);
    }
    void sample(int n, float step, const std::function<double(double)>& f) {
        std::vector<float> x, y;
        for (int i = 0; i < n; ++i) {
            x.push_back(static_cast<float>(i) * step);
            y.push_back(static_cast<float>(f(x.back())));
        }
        setPairs(app.active(), x, y);
    }
    GraphicsFrame page() { return storedPageImage(ui, 1); }
    bool lit(const GraphicsFrame& f, int lx, int ly) {
        const DevicePoint p = devicePoint(app, lx, ly);
        return f.pixels[static_cast<std::size_t>(p.y * f.width + p.x)] != 0;
    }
    long litCount() {
        const GraphicsFrame f = page();
        return std::count_if(f.pixels.begin(), f.pixels.end(), [](auto v) { return v != 0; });
    }
    int buzzes() {
        return static_cast<int>(std::count_if(machine.soundLog().begin(), machine.soundLog().end(),
                                              [](const auto& s) { return s.frequencyHz == 60; }));
    }
    void typeKnots(std::string_view text) {
        testing::addExtendedKey(backend, AltC);
        backend.addKeys(text);
    }
};

// The abscissas the curve is drawn at: 0, then steps of a hundredth of the range.
std::vector<float> grid(float last) {
    std::vector<float> g;
    for (float x = 0; x <= last; x += last / 100) {
        g.push_back(x);
    }
    return g;
}

TEST(SplineEvaluation, OffersHalfThePairsWithHalvesToEven) {
    const std::pair<int, int> cases[] = {{9, 4}, {10, 5}, {11, 6}, {13, 6}, {300, 150}};
    for (const auto& [n, q] : cases) {
        EXPECT_EQ(defaultKnotCount(n), q) << n;
    }
}

TEST(SplineEvaluation, RefusesKnotCountsOutsideTwoToNMinusTwoAndAsksAgain) {
    SplineWorld w(10, -2, 2);
    w.sample(11, 1, [](double x) { return std::sin(x); });
    w.backend.addKeys("1e9");  // fills the field and ends it
    for (const char* refused : {"-5\r", ".\r", "\r", "ab\r", "1\r", "10\r"}) {
        w.typeKnots(refused);
    }
    w.typeKnots("4\r");
    w.backend.addKeys(" ");  // the key on the graph
    splineEvaluation(w.ui, splineOperation::Curve);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_EQ(w.buzzes(), 7);
    EXPECT_EQ(cp437ToUtf8(w.app.messageLines[1]), "     und 9(größte Näherung)");

    // The dots lie on the spline with four knots, in the y scale of the graph.
    SplineFit fit;
    ASSERT_TRUE(fitSpline(fit, w.app.active().xValues, w.app.active().yValues, 11, 4));
    const GraphicsFrame f = w.page();
    for (const float x : grid(10)) {
        EXPECT_TRUE(w.lit(f, logicalX(w.app, x), logicalY(w.app, splineValue(fit, x)))) << x;
    }
    EXPECT_EQ(w.app.active().pointStyle, 2);
    EXPECT_FALSE(w.machine.graphicsShown());
}

TEST(SplineEvaluation, EscAtTheKnotCountDrawsNothing) {
    SplineWorld w(10, -2, 2);
    w.sample(11, 1, [](double x) { return std::sin(x); });
    const long before = w.litCount();
    w.backend.addKeys("\x1b");
    splineEvaluation(w.ui, splineOperation::Curve);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_EQ(w.litCount(), before);
}

// y = x^3 lies in the spline space: the first derivative is 3x^2, the second (fitted to
// 3x^2 at the pairs) 6x. Both run from row 160 at x = 0 to row 30 at their largest value,
// on a unit of a tenth of their range cut to 0.001.
TEST(SplineEvaluation, DerivativeCurvesFollowTheCalculus) {
    struct Case {
        int operation;
        std::function<double(double)> slope;
    };
    const Case cases[] = {
        {splineOperation::FirstDerivative, [](double x) { return 3 * x * x; }},
        {splineOperation::SecondDerivative, [](double x) { return 6 * x; }},
    };
    const std::vector<float> g = grid(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        SplineWorld w(10, 0, 1000);
        w.sample(11, 1, [](double x) { return x * x * x; });
        w.backend.addKeys("\r ");  // six knots as offered
        splineEvaluation(w.ui, c.operation);
        EXPECT_TRUE(w.backend.scriptUsedUp());
        const double unit = std::floor(100 * c.slope(g.back())) / 1000;
        const GraphicsFrame f = w.page();
        for (const float x : g) {
            const int row = roundToInt16(160 - c.slope(x) * 13 / unit);
            // The row rounds from single precision; the joining line covers the neighbour.
            const bool near = w.lit(f, logicalX(w.app, x), row) ||
                              w.lit(f, logicalX(w.app, x), row - 1) ||
                              w.lit(f, logicalX(w.app, x), row + 1);
            EXPECT_TRUE(near) << x;
        }
        // The top of the curve where the slope peaks: at the last pair.
        EXPECT_TRUE(w.lit(f, logicalX(w.app, g.back()), 30));
    }
}

TEST(SplineEvaluation, TitrationSlopePeaksAtTheEquivalencePoint) {
    SplineWorld w(20, 0, 14);
    const std::string file =
        testing::readHostFile(std::filesystem::path(VELTRIX_SOURCE_DIR) / "examples/TITRHAC.PHA");
    // Sixteen label records, then x and y of each pair, each record ended by CR.
    std::vector<float> values;
    std::size_t at = 0;
    for (int record = 0; at < file.size(); ++record) {
        const std::size_t end = file.find('\r', at);
        if (record >= 16 && end != at) {
            values.push_back(static_cast<float>(numberValue(file.substr(at, end - at))));
        }
        at = end == std::string::npos ? file.size() : end + 1;
    }
    std::vector<float> x, y;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        x.push_back(values[i]);
        y.push_back(values[i + 1]);
    }
    DataSet& set = w.app.active();
    setPairs(set, x, y);
    ASSERT_EQ(set.pairCount, 101);
    w.backend.addKeys("\r ");
    splineEvaluation(w.ui, splineOperation::FirstDerivative);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    const GraphicsFrame f = w.page();
    // The highest lit pixel below the page indicator row.
    for (int py = 0; py < f.height; ++py) {
        for (int px = 0; px < f.width; ++px) {
            if (f.pixels[static_cast<std::size_t>(py * f.width + px)] != 0) {
                EXPECT_NEAR(dataXFromDevice(w.app, px), 10, 0.2);
                EXPECT_EQ(py, devicePoint(w.app, 0, 30).y);
                return;
            }
        }
    }
    ADD_FAILURE() << "nothing drawn";
}

TEST(SplineEvaluation, RefusalsDrawNothing) {
    struct Case {
        const char* name;
        int operation;
        std::vector<float> x, y;
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"straight line",
         splineOperation::FirstDerivative,
         {0, 1, 2, 3, 4, 5, 6},
         {1, 3, 5, 7, 9, 11, 13},
         "\r ",
         " Keine Kurve: Ableitung konstant! "},
        {"uneven steps",
         splineOperation::Curve,
         {0, 0.5f, 1, 1.5f, 1.6f, 1.7f},
         {0, 1, 2, 3, 4, 5},
         " ",
         " Daten für Spline ungeeignet, da nicht äquidistant! "},
        {"four pairs",
         splineOperation::Curve,
         {0, 1, 2, 3},
         {0, 1, 0, 1},
         " ",
         " Es sind zu wenig Daten im Speicher ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplineWorld w(10, 0, 20);
        setPairs(w.app.active(), c.x, c.y);
        const long before = w.litCount();
        w.backend.addKeys(c.keys);
        const int lines = c.operation == splineOperation::Curve && c.x.size() > 4 ? 2 : 1;
        splineEvaluation(w.ui, c.operation);
        EXPECT_TRUE(w.backend.scriptUsedUp());
        EXPECT_EQ(cp437ToUtf8(w.app.messageLines[static_cast<std::size_t>(lines)]), c.message);
        EXPECT_EQ(w.litCount(), before);
        EXPECT_EQ(w.buzzes(), c.operation == splineOperation::Curve && lines == 2 ? 0 : 1);
        EXPECT_EQ(w.app.active().pointStyle, 2);
    }
}

TEST(SplineEvaluation, WithoutACoordinateSystemTheMappingRaisesError11) {
    SplineWorld w(10, 0, 20);
    w.app.active().axis = {};
    w.sample(10, 1, [](double x) { return x * x; });
    w.backend.addKeys("\r");
    EXPECT_EQ(errorOf([&] { splineEvaluation(w.ui, splineOperation::Curve); }),
              errors::DivisionByZero);
    EXPECT_EQ(w.app.active().pointStyle, 2);
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_EQ(w.ui.windows.windowDepth, 1);
}

}  // namespace
}  // namespace veltrix
