// The label form: drawing, moving between fields, storing texts, Esc, and the mouse rules.
#include "graph/label_editor.h"

#include "graph/label_form.h"
#include "table_test_world.h"

namespace veltrix {
namespace {

using testing::TableWorld;

const std::string Esc = "\x1b";

// Fills the label fields with their own position, "f1" to "f14", so that a test can tell from a
// text which field it came from. Positions start at 1, and labelFields translates a position into
// the slot where the text is stored.
class LabelEditorTest : public TableWorld {
  protected:
    LabelEditorTest() {
        for (int p = 1; p <= LabelFieldCount; ++p) {
            label(labelFields[static_cast<std::size_t>(p)].slot, "f" + std::to_string(p));
        }
    }
    void withoutMouse() { app.mousePresent = 0; }
    // Runs the editor over a key script and returns its answer. The "?" preset shows up if the
    // editor never sets an answer, and the colour passed by reference must come back unchanged. A
    // script that ends too early throws ScriptEnded out of this helper.
    std::string run(const std::string& keys, int mode = LabelEntryMode) {
        script(keys);
        int colour = 5;
        std::string answer = "?";
        labelEditor(ui, mode, colour, answer);
        EXPECT_EQ(colour, 5);
        return answer;
    }
    std::string slot(LabelSlot s) { return set().labels[s]; }
};

TEST_F(LabelEditorTest, FormLayout) {
    withoutMouse();
    // With an empty script the editor draws the whole form and stops at its first wait, which
    // leaves the form on the screen for the checks. Positions are row, column and length.
    script("");
    int colour = 5;
    std::string answer;
    EXPECT_THROW(labelEditor(ui, LabelEntryMode, colour, answer), ScriptEnded);
    EXPECT_EQ(text(4, 22, 29), "  Eingabe der Bezeichnungen  ");
    EXPECT_EQ(attr(4, 22), 5);
    EXPECT_EQ(text(6, 18, 35), "Scrollen:  [↑↓]     Ändern: [Enter]"_cp);
    EXPECT_EQ(text(12, 5, 24), "Zusatztext 1          : ");
    EXPECT_EQ(text(12, 29, 12), "f3          ");
    EXPECT_EQ(text(12, 42, 20), "x- Nachkommastellen:");
    EXPECT_EQ(text(19, 63, 12), "f14         ");
    EXPECT_EQ(attr(19, 63), 5);
    EXPECT_EQ(text(21, 5, 13), "Eingaben OK? ");
    EXPECT_EQ(text(21, 33, 7), " [ j ] ");

    script("");
    EXPECT_THROW(labelEditor(ui, 2, colour, answer), ScriptEnded);
    EXPECT_EQ(text(4, 22, 33), "  Korrigieren der Bezeichnungen  ");
}

TEST_F(LabelEditorTest, EscAtTheFirstQuestionChangesNothing) {
    withoutMouse();
    const auto before = set().labels;
    const std::string screenBefore = text(10, 1, 80);
    EXPECT_EQ(run("Esc"), Esc);
    EXPECT_EQ(set().labels, before);
    EXPECT_EQ(text(10, 1, 80), screenBefore);  // the screen is restored
}

TEST_F(LabelEditorTest, TypedTextsArePaddedAndStoredAtOnce) {
    withoutMouse();
    // "n" starts editing at position 1; Alt+C clears the field before typing.
    EXPECT_EQ(run("\"n\" Alt+C \"Titration\" Enter Enter Alt+C \"HCl\" Esc"), Esc);
    // Texts are padded to 12 characters, here nine letters and three blanks. The title stays
    // stored although the final answer is Esc, which only drops the field being edited at that
    // moment.
    EXPECT_EQ(slot(Title), "Titration   ");
    EXPECT_EQ(slot(Date), "f2          ");
    EXPECT_EQ(slot(ExtraText1), "f3          ");  // Esc inside the third field
}

TEST_F(LabelEditorTest, UnitTypedAsMl) {
    withoutMouse();
    // Five steps down lead from field 1 to field 6, the x unit.
    run("\"n\" Down Down Down Down Down Alt+C \"ml\" Enter Esc");
    EXPECT_EQ(slot(XUnit), "ml          ");
}

TEST_F(LabelEditorTest, UpFromTheFirstFieldGoesToTheLast) {
    withoutMouse();
    // Enter in field 14 returns to the question, so this Esc answers the question; the text stored
    // before it remains.
    EXPECT_EQ(run("\"n\" Up Alt+C \"14\" Enter Esc"), Esc);
    EXPECT_EQ(slot(YUpper), "14          ");
}

TEST_F(LabelEditorTest, EnterOnTheLastFieldAsksAgainWithoutPreset) {
    withoutMouse();
    std::string keys = "\"n\"";
    // After "n", fourteen Enters walk through the fields unchanged, and one more answers the
    // question.
    for (int p = 1; p <= LabelFieldCount; ++p) {
        keys += " Enter";
    }
    // The question waits for an answer again; Enter on its first button confirms.
    EXPECT_EQ(run(keys + " Enter"), "j");
    EXPECT_EQ(slot(YUpper), "f14         ");
}

TEST_F(LabelEditorTest, WithAMouseEditingStartsAtOnce) {
    EXPECT_EQ(run("Alt+C \"Neu\" Enter Esc"), Esc);
    EXPECT_EQ(slot(Title), "Neu         ");
}

TEST_F(LabelEditorTest, ClicksChooseTheFieldOrAnswer) {
    // A click on the x upper bound edits it next; a click on [ j ] confirms.
    EXPECT_EQ(run("Click:16,65 Alt+C \"50\" Click:21,35"), "j");
    EXPECT_EQ(slot(XUpper), "50          ");
    EXPECT_EQ(slot(Title), "f1          ");
    // A click on [Esc] leaves.
    EXPECT_EQ(run("Click:21,50"), Esc);
}

// A field covers 12 cells: the left column runs from 29 to 40 and the right one from 63 to 74.
// Cells beside a field and rows without fields give 0.
TEST(LabelForm, FieldAtACell) {
    EXPECT_EQ(labelFieldAt(9, 29), 1);
    EXPECT_EQ(labelFieldAt(9, 40), 1);
    EXPECT_EQ(labelFieldAt(9, 41), 0);
    EXPECT_EQ(labelFieldAt(12, 63), 9);
    EXPECT_EQ(labelFieldAt(19, 74), 14);
    EXPECT_EQ(labelFieldAt(11, 30), 0);
}

}  // namespace
}  // namespace veltrix
