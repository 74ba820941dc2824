/*
 * Shows the label form of the active data set and runs its editing loop. labelEditor alternates
 * between the question at the bottom and LabelForm::editFields, passing one answer string between
 * them: "n" starts or repeats the editing, anything else ends the loop. A field is written to the
 * data set as soon as it is left, so a later Esc keeps the fields already changed.
 */
#include "graph/label_editor.h"

#include "core/cp437.h"
#include "core/text_chars.h"
#include "core/text_helpers.h"
#include "graph/label_form.h"
#include "machine/keyboard.h"
#include "ui/answer_buttons.h"
#include "ui/keys.h"
#include "ui/line_input.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

// Index in colourTable of the colour editLabels uses for the form.
constexpr int TableMenuSlot = 3;
constexpr int QuestionRow = 21;
constexpr int ButtonColumn = 33;
const std::string Escape(1, EscKey);
const std::string FieldExitKeys{static_cast<char>(scan::Down), static_cast<char>(scan::Up)};

struct CaptionLine {
    int row;
    std::string_view text;
};

constexpr std::array<CaptionLine, 9> captionLines = {{
    {9, "Allgemeine Bezeichnung: "},
    {10, "Datum                 : "},
    {12, "Zusatztext 1          :              x- Nachkommastellen:"},
    {13, "Zusatztext 2          :              y- Nachkommastellen:"},
    {15, "x-Wert -  Bezeichnung :              Bereichsuntergrenze:"},
    {16, "          Einheit     :              Bereichsobergrenze :"},
    {18, "y-Wert -  Bezeichnung :              Bereichsuntergrenze:"},
    {19, "          Einheit     :              Bereichsobergrenze :"},
    {21, "Eingaben OK? "},
}};

class LabelForm {
  public:
    LabelForm(Ui& ui, int colour) : ui_(ui), m_(ui.machine), colour_(colour) {}

    void draw(int mode) {
        drawWindow(ui_, 3, 3, 74, 20, 16 * colour_, ShadowBelowAndRight);
        m_.printAt(mode == LabelEntryMode ? "  Eingabe der Bezeichnungen  "
                                          : "  Korrigieren der Bezeichnungen  ",
                   4, 22, colour_);
        // Two end pieces and 72 dashes make 74 cells, the width of the window.
        std::string rule("╟"_cp);
        for (int i = 0; i < 72; ++i) {
            rule += "─"_cp;
        }
        rule += "╢"_cp;
        for (int row : {5, 8, 11, 14, 17, 20}) {
            m_.printAt(rule, row, 3, 16 * colour_);
        }
        m_.printAt("Scrollen:  [↑↓]     Ändern: [Enter]"_cp, 6, 18, 16 * colour_ + 15);
        m_.printAt("Hilfe:     [F1]     Ende:     [ESC]", 7, 18, 16 * colour_ + 15);
        for (const CaptionLine& c : captionLines) {
            m_.printAt(c.text, c.row, 5, 16 * colour_);
        }
        for (int p = 1; p <= LabelFieldCount; ++p) {
            const LabelField& f = labelFields[static_cast<std::size_t>(p)];
            // Padding overwrites the whole field width even for a short label, and substr cuts a
            // long one.
            m_.printAt(padRight(label(f.slot), LabelWidth).substr(0, LabelWidth), f.row, f.column,
                       colour_);
        }
    }

    // Edits the fields from position 1 on; answer becomes Esc, "j" (a click on a button)
    // or "" after the last field.
    void editFields(std::string& answer) {
        int p = 1;
        for (;;) {
            const LabelField& f = labelFields[static_cast<std::size_t>(p)];
            std::string text = label(f.slot).substr(0, LabelWidth);
            std::string key;
            inputLine(ui_, text, f.column, f.row, LabelWidth, textChars, FieldExitKeys, key);
            // Esc returns before the text is stored, so the field being edited keeps its old
            // label.
            if (key == Escape) {
                answer = Escape;
                return;
            }
            label(f.slot) = padRight(text, LabelWidth);
            // A mouseRow other than 0 marks a field ended by a click, and the click then decides
            // before the key does.
            if (ui_.app.mousePresent != 0 && ui_.app.mouseRow != 0) {
                const int row = ui_.app.mouseRow;
                const int column = ui_.app.mouseCol;
                if (const int clicked = labelFieldAt(row, column); clicked != 0) {
                    p = clicked;
                    continue;
                }
                if (row == QuestionRow && column >= 33 && column <= 40) {
                    answer = "j";
                    return;
                }
                // Columns 49 to 56 hold the second button, which answers like Esc.
                if (row == QuestionRow && column >= 49 && column <= 56) {
                    answer = Escape;
                    return;
                }
            }
            if (key == std::string(1, static_cast<char>(scan::Up))) {
                // Up from position 1 wraps to 14, while moving down past 14 ends the editing.
                p = p == 1 ? LabelFieldCount : p - 1;
                continue;
            }
            if (p == LabelFieldCount) {
                // An empty answer makes labelEditor put the question again.
                answer.clear();
                return;
            }
            ++p;
        }
    }

  private:
    std::string& label(LabelSlot slot) { return ui_.app.active().labels[slot]; }

    Ui& ui_;
    Machine& m_;
    const int colour_;
};

}  // namespace

void labelEditor(Ui& ui, int mode, int& colour, std::string& answer) {
    // The saved area is two columns wider and two rows taller than the window, so it also holds
    // the shadow; the closing popWindow repeats these numbers.
    pushWindow(ui, 3, 2, 76, 22);
    LabelForm form(ui, colour);
    form.draw(mode);
    // With a mouse the editing starts at once: a click can reach any field from there.
    answer = ui.app.mousePresent != 0 ? "n" : "";
    for (;;) {
        // A "j" from a clicked button passes through here once more before it ends the loop; Esc
        // from a field skips this call.
        answerButtons(ui, ButtonColumn, QuestionRow, answer);
        if (answer != "n") {
            break;
        }
        form.editFields(answer);
        if (answer == Escape) {
            break;
        }
    }
    popWindow(ui, 3, 2, 76, 22);
}

void editLabels(Ui& ui) {
    int colour = ui.app.colourTable[TableMenuSlot];
    std::string answer;
    labelEditor(ui, 0, colour, answer);
    ui.app.colourTable[TableMenuSlot] = static_cast<std::int16_t>(colour);
}

}  // namespace veltrix
