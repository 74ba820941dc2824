#include "graph/table_view.h"

#include <algorithm>
#include <string>

#include "core/cp437.h"
#include "core/number_text.h"
#include "graph/table_number_input.h"
#include "graph/table_rows.h"
#include "ui/choice_list.h"
#include "ui/format_value.h"
#include "ui/keys.h"
#include "ui/line_input.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

constexpr int TableMenuSlot = 3;
constexpr int VisibleRows = 13;
constexpr int FirstRowLine = 11;  // the screen row of the first visible pair
constexpr int RowColumn = 5;
constexpr int BuildHighlight = 0x40;  // black on red

enum Action { Correct = 1, Delete = 2, InsertBefore = 3, InsertAfter = 4, Back = 5 };

const std::string actionEntries[] = {
    "",
    std::string("Datenpaar korrigieren       "_cp),
    std::string("Datenpaar Löschen           "_cp),
    std::string("Datenpaar davor  einfügen   "_cp),
    std::string("Datenpaar dahinter einfügen "_cp),
    std::string("   -  -  Zurück  -  -       "_cp),
};

const std::string Escape(1, EscKey);

class TableSession {
  public:
    explicit TableSession(Ui& ui)
        : ui_(ui), m_(ui.machine), set_(ui.app.active()), k_(ui.app.colourTable[TableMenuSlot]) {}

    void run() {
        drawFrame();
        buildRows();
        int current = 1;
        for (;;) {
            if (current < 1 || current > set_.pairCount) {
                current = 1;
            }
            int chosenRow = 0;
            const int choice = choosePair(current, chosenRow);
            if (choice > set_.pairCount) {
                clearDesktop(ui_, 2, 24);
                return;
            }
            current = choice;
            if (!editPair(current, chosenRow)) {
                return;
            }
        }
    }

  private:
    int windowAttribute() const { return 16 * k_ + 15; }
    int rowAttribute() const { return 16 * k_; }

    void drawFrame() {
        const int height = set_.pairCount <= VisibleRows ? set_.pairCount + 10 : 23;
        drawWindow(ui_, 3, 2, 38, height, windowAttribute(), ShadowBelowAndRight);
        const std::string rule = std::string("╟"_cp) + repeatedRule(36) + std::string("╢"_cp);
        for (int row : {4, 7, 10}) {
            m_.printAt(rule, row, 3, windowAttribute());
        }
        m_.printAt(" Anzeigen / Korrigieren der Werte ", 3, 5, k_);
    }

    static std::string repeatedRule(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += "─"_cp;
        }
        return out;
    }

    // Shows each row as it is built, the newest highlighted, scrolling once the window
    // is full.
    void buildRows() {
        pushWindow(ui_, 39, 10, 37, 5);
        drawWindow(ui_, 39, 10, 35, 4, windowAttribute(), ShadowBelowAndRight);
        m_.printAt("       ! Moment bitte !        ", 11, 41, windowAttribute());
        m_.printAt("Korrekturtabelle wird erstellt ", 12, 41, windowAttribute());
        for (int i = 1; i <= set_.pairCount; ++i) {
            buildTableRow(set_, rows_, i);
            if (i <= VisibleRows) {
                if (i > 1) {
                    m_.printAt(row(i - 1), FirstRowLine + i - 2, RowColumn, rowAttribute());
                }
                m_.printAt(row(i), FirstRowLine + i - 1, RowColumn, BuildHighlight);
                continue;
            }
            for (int line = 0; line < VisibleRows; ++line) {
                const int pair = i - VisibleRows + 1 + line;
                m_.printAt(row(pair), FirstRowLine + line, RowColumn,
                           pair == i ? k_ : rowAttribute());
            }
        }
        popWindow(ui_, 39, 10, 37, 5);
    }

    const std::string& row(int pair) const { return rows_.rows[static_cast<std::size_t>(pair)]; }

    int choosePair(int current, int& chosenRow) {
        closeTableRows(set_, rows_);
        const int entries = set_.pairCount + 1;
        ChoiceList list;
        list.row = 6;
        list.column = RowColumn;
        list.width = 38;
        list.visibleLines = std::min(VisibleRows, entries);
        list.boxLines = list.visibleLines;
        list.entryCount = entries;
        list.title = " Bearbeitung der Daten ";
        list.windowColour = k_;
        list.entries =
            std::span<const std::string>(rows_.rows.data(), static_cast<std::size_t>(entries) + 1);
        list.tableHeader = true;
        list.shadow = ShadowBelowAndRight;
        int selection = current;
        chooseFromList(ui_, list, selection, chosenRow);
        return selection;
    }

    int chooseAction() {
        ChoiceList list;
        list.row = 5;
        list.column = 46;
        list.width = 32;
        list.visibleLines = 5;
        list.boxLines = 5;
        list.entryCount = 5;
        list.title = " Bearbeitung der Daten ";
        list.windowColour = k_;
        list.entries = actionEntries;
        list.shadow = ShadowBelowAndRight;
        int selection = Correct;
        int chosenRow = 0;
        chooseFromList(ui_, list, selection, chosenRow);
        return selection;
    }

    // One pass through the actions for pair p; false when the table has ended.
    bool editPair(int& p, int chosenRow) {
        pushWindow(ui_, 44, 3, 34, 17);
        const int action = chooseAction();
        bool tooFew = false;
        switch (action) {
            case Correct:
                correct(p, chosenRow);
                break;
            case InsertBefore:
            case InsertAfter:
                if (action == InsertAfter) {
                    ++p;
                }
                if (insertPairAt(set_, rows_, p)) {
                    correct(p, chosenRow);
                }
                break;
            case Delete:
                tooFew = deleteAsked(p);
                break;
            default:
                break;
        }
        popWindow(ui_, 44, 3, 34, 17);
        if (tooFew) {
            clearDesktop(ui_, 2, 24);
            tooFewDataMessage(ui_);
        }
        return !tooFew;
    }

    // Edits x, then y, in place in the chosen row. The row shows the new values even
    // when the y field is left with Esc, so the screen never disagrees with the data.
    void correct(int p, int screenRow) {
        const auto i = static_cast<std::size_t>(p);
        const int xDecimals = set_.labels[XName] == "Titrationsg." ? 5 : 3;
        std::string key;
        std::string text = formatValue(set_.xValues[i], xDecimals);
        inputLine(ui_, text, 15, screenRow, 8, NumberInputChars, "", key);
        if (key == Escape) {
            return;
        }
        set_.xValues[i] = typedValue(text);
        text = formatValue(set_.yValues[i], 3);
        inputLine(ui_, text, 28, screenRow, 8, NumberInputChars, "", key);
        if (key != Escape) {
            set_.yValues[i] = typedValue(text);
        }
        buildTableRow(set_, rows_, p);
    }

    // Asks before deleting pair p; true when too few pairs are left for the table.
    bool deleteAsked(int p) {
        pushWindow(ui_, 46, 18, 29, 6);
        drawWindow(ui_, 46, 18, 27, 5, rowAttribute(), ShadowBelowAndRight);
        m_.printAt("Datenpaar " + numberText(static_cast<std::int16_t>(p)), 19, 48, rowAttribute());
        m_.printAt("wirklich Löschen ?"_cp, 21, 48, rowAttribute());
        std::string answer = "n";
        std::string key;
        inputLine(ui_, answer, 69, 21, 1, "jnJN", "", key);
        popWindow(ui_, 46, 18, 29, 6);
        if (key == Escape || answer == "n" || answer == "N") {
            return false;
        }
        deletePairAt(set_, rows_, p);
        const int n = set_.pairCount;
        if (n < 3) {
            return true;
        }
        // The list has become shorter than its old frame and shadow: clear what is left of
        // them, but never the help line.
        if (n <= VisibleRows - 2) {
            clearDesktop(ui_, n + 13, std::min(n + 14, 24));
        }
        return false;
    }

    Ui& ui_;
    Machine& m_;
    DataSet& set_;
    const int k_;
    CorrectionRows rows_;
};

}  // namespace

void tableView(Ui& ui) {
    clearDesktop(ui, 2, 24);
    const int n = ui.app.active().pairCount;
    if (n == 0) {
        noDataMessage(ui);
        return;
    }
    if (n < 3) {
        tooFewDataMessage(ui);
        return;
    }
    TableSession(ui).run();
}

}  // namespace veltrix
