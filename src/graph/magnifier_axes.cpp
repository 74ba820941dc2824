/*
 * Sets up a coordinate system for the active data set and draws it on the current graphics page.
 * specialCoordinateSystem takes the ranges from the data, lets the user change them in AxesDialog
 * unless the mode is kinetics, checks the steps and then draws. The bounds exist twice, as floats
 * in the set's axis and as text in its zoom labels: computeSteps writes the text from the floats,
 * and applyRanges reads the text back whenever a field is left.
 */
#include "graph/magnifier_axes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "core/number_text.h"
#include "core/program_error.h"
#include "core/text_chars.h"
#include "core/text_helpers.h"
#include "graph/axes_drawing.h"
#include "graph/axis_mapping.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "machine/keyboard.h"
#include "ui/answer_buttons.h"
#include "ui/colours.h"
#include "ui/format_value.h"
#include "ui/keys.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/pointer_cell.h"
#include "ui/separator_line.h"
#include "ui/sounds.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int FieldColumn = 44;
constexpr int StepColumn = 29;
constexpr int QuestionRow = 23;
constexpr int ButtonColumn = 33;
// Lies above EndPosition, so that going up from 1 passes the end mark and lands on 13.
constexpr int LastPosition = 15;
constexpr int EndPosition = 14;  // reached going down: the editing ends
const std::string Escape(1, EscKey);
const std::string FieldExitKeys{static_cast<char>(scan::Down), static_cast<char>(scan::Up)};

// Cancelled abandons the coordinate system, Accepted skips the question, Finished asks it again.
enum class EditEnd { Cancelled, Accepted, Finished };

// Positions are screen rows - 7; the rows between the groups and the steps have no field.
LabelSlot slotAt(int position) {
    switch (position) {
        case 1:
            return Title;
        case 2:
            return Date;
        case 4:
            return XName;
        case 5:
            return XUnit;
        case 6:
            return ZoomXMin;
        case 7:
            return ZoomXMax;
        case 10:
            return YName;
        case 11:
            return YUnit;
        case 12:
            return ZoomYMin;
        case 13:
            return ZoomYMax;
        default:
            // 0 marks a row without a field; draw and clickedPosition skip such rows.
            return static_cast<LabelSlot>(0);
    }
}

int rowOf(int position) {
    return position + 7;
}

// Steps over the rows without a field: 2 leads to 4, 7 to 10, and 13 to 14, where edit stops.
int nextDown(int position) {
    int p = position == LastPosition ? 1 : position + 1;
    if (p == 3) {
        p = 4;
    } else if (p == 8 || p == 9) {
        p = 10;
    }
    return p;
}

// The way up skips the same gaps: 4 leads to 2, 10 to 7, and 1 wraps through 15 to 13.
int nextUp(int position) {
    int p = position == 1 ? LastPosition : position - 1;
    if (p == 3) {
        p = 2;
    } else if (p == 8 || p == 9) {
        p = 7;
    } else if (p == 14 || p == 15) {
        p = 13;
    }
    return p;
}

struct Caption {
    int row;
    std::string_view text;
};

constexpr std::array<Caption, 13> captions = {{
    {8, "Allgemeine Bezeichnung  : "},
    {9, "Datum                   : "},
    {11, "Bezeichnung x-Wert      : "},
    {12, "Einheit                 : "},
    {13, "Kleinster x-Wert        : "},
    {14, "Größter x-Wert          : "_cp},
    {15, "x-Skalent.: "},
    {17, "Bezeichnung y-Wert      : "},
    {18, "Einheit                 : "},
    {19, "Kleinster y-Wert        : "},
    {20, "Größter y-Wert          : "_cp},
    {21, "y-Skalent.: "},
    {23, "Eingaben OK?"},
}};

// An empty range gets one unit, so that the axes have a scale.
void widenEmptyRanges(Ui& ui, bool buzz) {
    AxisState& a = ui.app.active().axis;
    // A single data pair at x 5 gives the range 5 to 5, which becomes 5 to 6.
    if (a.xMin == a.xMax) {
        if (buzz) {
            errorBuzz(ui);
        }
        a.xMax += 1;
    }
    if (a.yMin == a.yMax) {
        if (buzz) {
            errorBuzz(ui);
        }
        a.yMax += 1;
    }
}

// Steps from the ranges, and all six values into the zoom labels with 2 decimals.
void computeSteps(Ui& ui) {
    DataSet& set = ui.app.active();
    AxisState& a = set.axis;
    a.xStep = axisStep(a.xMin, a.xMax);
    a.yStep = axisStep(a.yMin, a.yMax);
    const std::pair<LabelSlot, float> zoom[] = {
        {ZoomXMin, a.xMin}, {ZoomXMax, a.xMax},   {ZoomYMin, a.yMin},
        {ZoomYMax, a.yMax}, {ZoomXStep, a.xStep}, {ZoomYStep, a.yStep},
    };
    for (const auto& [slot, value] : zoom) {
        // An axis value of 3.14159 becomes 3.14 here, and applyRanges takes that text as the new
        // bound when the next field is left.
        set.labels[slot] = padLabel(formatValue(value, 2));
    }
}

// Holds no copy of the values: fields are read from and written to the active set's labels.
class AxesDialog {
  public:
    explicit AxesDialog(Ui& ui) : ui_(ui), m_(ui.machine), k_(windowColour(ui)) {}

    void draw() {
        const int box = 16 * k_;
        drawWindow(ui_, 16, 2, 42, 23, box, ShadowBelowAndRight);
        for (int row : {4, 7, 10, 16, 22}) {
            m_.printAt(separatorLine(42), row, 16, box);
        }
        m_.printAt(" Individuelle graphische Ausgabe ", 3, 21, box + 15);
        m_.printAt("Scrollen:  [↑↓]     Ändern: [Enter]"_cp, 5, 18, box + 15);
        m_.printAt("    Ende der Änderung      [ESC]"_cp, 6, 18, box + 15);
        for (const Caption& c : captions) {
            m_.printAt(c.text, c.row, 18, box);
        }
        for (int p = 1; p <= 13; ++p) {
            if (const LabelSlot slot = slotAt(p); slot != 0) {
                m_.printAt(field(slot), rowOf(p), FieldColumn, k_);
            }
        }
        writeSteps();
    }

    void writeNumbers() {
        for (int p : {6, 7, 12, 13}) {
            m_.printAt(field(slotAt(p)), rowOf(p), FieldColumn, k_);
        }
        writeSteps();
    }

    // Edits from field 1 on: until Esc in a field, a click on a button, or the last field
    // left downwards.
    EditEnd edit() {
        int p = 1;
        for (;;) {
            const LabelSlot slot = slotAt(p);
            std::string text = field(slot);
            std::string key;
            inputLine(ui_, text, FieldColumn, rowOf(p), LabelWidth, textChars, FieldExitKeys, key);
            // The text typed in this field is dropped; fields left earlier stay changed.
            if (key == Escape) {
                return EditEnd::Cancelled;
            }
            label(slot) = padRight(text, LabelWidth).substr(0, LabelWidth);
            m_.printAt(label(slot), rowOf(p), FieldColumn, k_);
            bool button = false;
            const int clicked = clickedPosition(button);
            // Runs after text fields too. The bounds must be parsed and widened before the steps
            // are computed from them, and the labels rewritten before they are printed.
            applyRanges();
            computeSteps(ui_);
            writeNumbers();
            // Tested after the recalculation, so that the field just left still counts.
            if (button) {
                return EditEnd::Accepted;
            }
            if (clicked != 0) {
                p = clicked;
            } else if (key == std::string(1, static_cast<char>(scan::Up))) {
                p = nextUp(p);
            } else {
                p = nextDown(p);
            }
            // Reached only from 13 going down, since clicks give 1 to 13 and nextUp never gives
            // 14.
            if (p == EndPosition) {
                return EditEnd::Finished;
            }
        }
    }

  private:
    std::string& label(LabelSlot slot) { return ui_.app.active().labels[slot]; }
    std::string field(LabelSlot slot) {
        return padRight(label(slot), LabelWidth).substr(0, LabelWidth);
    }

    void writeSteps() {
        m_.printAt(label(ZoomXStep), 15, StepColumn, k_);
        m_.printAt(label(ZoomYStep), 21, StepColumn, k_);
    }

    // The click that ended the field: a field to edit next, or one of the buttons "j" and
    // Esc, which both accept the input.
    int clickedPosition(bool& button) {
        const int row = ui_.app.mouseRow;
        const int column = ui_.app.mouseCol;
        // mouseRow 0 means the field was ended by a key.
        if (ui_.app.mousePresent == 0 || row == 0) {
            return 0;
        }
        if (row == QuestionRow &&
            ((column >= 33 && column <= 40) || (column >= 49 && column <= 56))) {
            button = true;
        } else if (column >= 45 && column <= 56 && row - 7 >= 1 && row - 7 <= 13 &&
                   slotAt(row - 7) != 0) {
            // Row 13 gives position 6, the smallest x value.
            return row - 7;
        }
        return 0;
    }

    void applyRanges() {
        DataSet& set = ui_.app.active();
        AxisState& a = set.axis;
        a.xMin = static_cast<float>(numberValue(set.labels[ZoomXMin]));
        a.xMax = static_cast<float>(numberValue(set.labels[ZoomXMax]));
        a.yMin = static_cast<float>(numberValue(set.labels[ZoomYMin]));
        a.yMax = static_cast<float>(numberValue(set.labels[ZoomYMax]));
        // Equal bounds typed by the user are widened with a buzz; those taken from the data are
        // widened silently.
        widenEmptyRanges(ui_, true);
    }

    Ui& ui_;
    Machine& m_;
    const int k_;
};

// The dialog; false when it was left with Esc while a field was being edited.
bool editAxes(Ui& ui) {
    AxesDialog dialog(ui);
    dialog.draw();
    // With a mouse the editing starts at once: a click can reach any field from there.
    std::string answer = ui.app.mousePresent != 0 ? "n" : "";
    for (;;) {
        answerButtons(ui, ButtonColumn, QuestionRow, answer);
        if (answer != "n") {
            return true;  // "j", and Esc at the question, accept
        }
        // Cleared so that, after Finished, the question waits for a new answer instead of taking
        // the old "n".
        answer.clear();
        switch (dialog.edit()) {
            case EditEnd::Cancelled:
                // The caller returns at once on false, so the dialog is removed here; when
                // accepted, it stays until the caller clears it.
                clearDesktop(ui, 2, 24);
                return false;
            case EditEnd::Accepted:
                return true;
            case EditEnd::Finished:
                break;
        }
    }
}

}  // namespace

// Starts from pair 1 and widens over all pairs, so at least one must exist; x values 3, 1, 2 give
// 1 to 3.
void autoRange(Ui& ui) {
    DataSet& set = ui.app.active();
    AxisState& a = set.axis;
    a.xMin = a.xMax = set.xValues[1];
    a.yMin = a.yMax = set.yValues[1];
    for (int i = 1; i <= set.pairCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        a.xMin = std::min(a.xMin, set.xValues[at]);
        a.xMax = std::max(a.xMax, set.xValues[at]);
        a.yMin = std::min(a.yMin, set.yValues[at]);
        a.yMax = std::max(a.yMax, set.yValues[at]);
    }
}

bool specialCoordinateSystem(Ui& ui, int mode) {
    AppState& app = ui.app;
    if (app.active().pairCount == 0) {
        noDataMessage(ui);
        return false;
    }
    // Each call starts again from the data, replacing bounds entered earlier.
    autoRange(ui);
    widenEmptyRanges(ui, false);
    if (mode == specialAxesMode::Kinetics) {
        // Data from 5 to 9 gets an axis from 0 to 9. This comes before computeSteps so that the
        // step fits the longer range.
        app.active().axis.yMin = 0;
    }
    computeSteps(ui);
    if (mode != specialAxesMode::Kinetics && !editAxes(ui)) {
        return false;
    }
    const AxisState& a = app.active().axis;
    if (a.xStep == 0 || a.yStep == 0) {
        // A range below 0.01 has no scale; mapping onto it would divide by zero.
        clearDesktop(ui, 2, 24);
        throw ProgramError{errors::DivisionByZero};
    }
    // The click that ended the dialog is not also the key on the graph.
    int status = 0, count = 0, x = 0, y = 0;
    do {
        ui.machine.mousePresses(LeftButtonBit, status, count, x, y);
    } while ((status & LeftButtonBit) != 0);
    app.axesDrawn = 1;
    // The dialog goes before the text screen is saved, or it would reappear on the return to text.
    clearDesktop(ui, 2, 24);
    saveTextScreen(ui);
    drawAxes(ui);
    showPageIndicator(ui);
    // Stored after the page number is drawn, so that the number belongs to the stored page.
    storePage(ui);
    // Other modes return with the graph still on screen, and the caller has to switch back to
    // text.
    if (mode == specialAxesMode::AxesOnly) {
        waitForKeyOnGraph(ui);
        returnToTextScreen(ui);
    }
    return true;
}

}  // namespace veltrix
