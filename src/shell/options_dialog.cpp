#include "shell/options_dialog.h"

#include <array>
#include <limits>
#include <string>

#include "core/cp437.h"
#include "machine/keyboard.h"
#include "shell/options_rows.h"
#include "shell/settings_file.h"
#include "ui/colours.h"
#include "ui/input_dialog.h"
#include "ui/keys.h"
#include "ui/pointer_cell.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int CurrentRowAttribute = 240;
constexpr int LeftColourRowAttribute = 64;
constexpr int SampleColumnAttribute = 112;
constexpr int ValueColumn = 35;
constexpr int KeyHelpRow = 8;

using Choices = std::array<int, OptionRowCount + 1>;  // rows 1..6

constexpr std::array<std::string_view, MenuColourRows> MenuNames = {
    "Werte-Menue│"_cp, "Datei-Menue│ "_cp, "Tabellen   │"_cp, "Graphik    │"_cp,
    "Auswertung │"_cp, "Sonstiges  │"_cp,  "Hilfen     │"_cp,
};

int optionScreenRow(int row) {
    return 2 * row + 8;
}
int colourScreenRow(int colourRow) {
    return 2 * colourRow + 7;
}

bool colourMode(const Ui& ui) {
    return ui.app.monochrome == 0;
}

class OptionsForm {
  public:
    explicit OptionsForm(Ui& ui) : ui_(ui), m_(ui.machine) {
        for (int row = 1; row <= OptionRowCount; ++row) {
            choices_[static_cast<std::size_t>(row)] = optionChoiceOf(ui.app, row);
        }
    }

    const Choices& choices() const { return choices_; }

    void draw() {
        drawOptionWindow();
        if (colourMode(ui_)) {
            drawColourPanel();
        }
    }

    // Runs the rows until Enter (true) or Esc (false).
    bool interact() {
        row_ = 1;
        colourRow_ = 1;
        markCurrent();
        double rightClickAt = -std::numeric_limits<double>::infinity();
        for (;;) {
            if (leftButtonDown(m_, rightClickAt)) {
                // The pause lets the button go up before anything else reads the mouse.
                const double clickedAt = clockSeconds(m_);
                m_.delayTicks(3);
                if (clickedAt - rightClickAt < RightLeftGestureSeconds) {
                    return false;
                }
                const TextCell cell = pointerCell(m_);
                if (cell.row == KeyHelpRow && cell.column >= 34 && cell.column <= 46) {
                    return false;
                }
                if (cell.row == KeyHelpRow && cell.column >= 11 && cell.column <= 30) {
                    return true;
                }
                clickOn(cell);
                continue;
            }
            bool extended = false;
            const std::string key = readKey(ui_, extended);
            if (key.empty()) {
                continue;
            }
            if (!extended && key[0] == EnterKey) {
                return true;
            }
            if (!extended && key[0] == EscKey) {
                return false;
            }
            if (extended && key[0] == scan::Down) {
                moveDown();
            } else if (extended && key[0] == scan::Up) {
                moveUp();
            } else if (extended && key[0] == scan::Right) {
                advance();
            }
        }
    }

  private:
    void drawOptionWindow() {
        const int wc = windowColour(ui_);
        const int white = whiteOnWindow(ui_);
        const int black = blackOnWindow(ui_);
        drawWindow(ui_, 10, 3, 38, 20, 16 * wc, ShadowBelowAndRight);
        m_.printAt(" Änderung einiger Einstellungen "_cp, 4, 13, wc);
        const std::string divider = "\xC7" + std::string(36, '\xC4') + "\xB6";
        m_.printAt(divider, 5, 10, KeepAttribute);
        m_.printAt(divider, 9, 10, KeepAttribute);
        m_.printAt("Wählen mit CURSOR- Tasten ↑ bzw. ↓"_cp, 6, 12, white);
        m_.printAt("Ändern mit Cursor- Taste →"_cp, 7, 12, white);
        m_.printAt("Enter  = Einstellen  / Raus =  Esc ", 8, 12, white);
        m_.paintRegion(8, 41, 8, 46, ui_.app.boxColour);
        m_.paintRegion(8, 11, 8, 17, ui_.app.boxColour);
        for (int row = 1; row <= OptionRowCount; ++row) {
            m_.printAt(optionRows()[static_cast<std::size_t>(row - 1)].caption,
                       optionScreenRow(row), 13, black);
            showChoice(row);
        }
    }

    void drawColourPanel() {
        const int black = blackOnWindow(ui_);
        drawWindow(ui_, 58, 4, 19, 20, 16 * windowColour(ui_), ShadowBelowAndRight);
        m_.printAt("Einstellung", 5, 60, black);
        m_.printAt("der Menuefarben", 6, 60, black);
        for (int row = 7; row <= 20; row += row == 7 ? 3 : 2) {
            m_.printAt("╟────────────┼────╢"_cp, row, 58, KeepAttribute);
        }
        m_.printAt("           │"_cp, 8, 60, black);
        m_.printAt("           │"_cp, 22, 60, black);
        for (int w = 1; w <= MenuColourRows; ++w) {
            m_.printAt(MenuNames[static_cast<std::size_t>(w - 1)], colourScreenRow(w), 60, black);
        }
        m_.printAt("┬"_cp, 7, 71, KeepAttribute);
        m_.printAt("╧"_cp, 23, 71, KeepAttribute);
        m_.paintRegion(8, 72, 22, 75, SampleColumnAttribute);
        for (int w = 1; w <= MenuColourRows; ++w) {
            showSample(w);
        }
    }

    void showChoice(int row) {
        const int choice = choices_[static_cast<std::size_t>(row)];
        if (choice < 1) {
            return;  // a stored value the row cannot show
        }
        const auto& option = optionRows()[static_cast<std::size_t>(row - 1)];
        m_.printAt(option.choices[static_cast<std::size_t>(choice - 1)], optionScreenRow(row),
                   ValueColumn, blackOnWindow(ui_));
    }

    void showSample(int colourRow) {
        m_.printAt("██"_cp, colourScreenRow(colourRow), 73,
                   ui_.app.colourTable[static_cast<std::size_t>(colourRow)]);
    }

    void paintCurrent(int attribute) {
        if (row_ == ColourPanelRow) {
            m_.paintRegion(colourScreenRow(colourRow_), 60, colourScreenRow(colourRow_), 70,
                           attribute);
        } else {
            m_.paintRegion(optionScreenRow(row_), 12, optionScreenRow(row_), 30, attribute);
        }
    }
    void markCurrent() { paintCurrent(CurrentRowAttribute); }
    void markLeft() {
        paintCurrent(row_ == ColourPanelRow ? LeftColourRowAttribute : 16 * ui_.app.boxColour);
    }

    void goTo(int row, int colourRow) {
        markLeft();
        row_ = row;
        colourRow_ = colourRow;
        markCurrent();
    }

    void moveDown() {
        if (row_ < OptionRowCount) {
            goTo(row_ + 1, colourRow_);
        } else if (row_ == OptionRowCount) {
            goTo(colourMode(ui_) ? ColourPanelRow : 1, 1);
        } else if (colourRow_ < MenuColourRows) {
            goTo(ColourPanelRow, colourRow_ + 1);
        } else {
            goTo(1, colourRow_);
        }
    }

    void moveUp() {
        if (row_ > 1 && row_ <= OptionRowCount) {
            goTo(row_ - 1, colourRow_);
        } else if (row_ == 1) {
            goTo(colourMode(ui_) ? ColourPanelRow : OptionRowCount, MenuColourRows);
        } else if (colourRow_ > 1) {
            goTo(ColourPanelRow, colourRow_ - 1);
        } else {
            goTo(OptionRowCount, colourRow_);
        }
    }

    void advance() {
        if (row_ == ColourPanelRow) {
            auto& entry = ui_.app.colourTable[static_cast<std::size_t>(colourRow_)];
            entry = nextMenuColour(entry);
            showSample(colourRow_);
        } else {
            auto& choice = choices_[static_cast<std::size_t>(row_)];
            choice = nextOptionChoice(row_, choice);
            showChoice(row_);
        }
    }

    // A click selects the row under it; a click on the current row changes its value.
    void clickOn(const TextCell& cell) {
        for (int row = 1; row <= OptionRowCount; ++row) {
            const bool onRow = cell.row == optionScreenRow(row) &&
                               ((cell.column >= 12 && cell.column <= 30) ||
                                (cell.column >= ValueColumn && cell.column <= 43));
            if (!onRow) {
                continue;
            }
            if (row == row_) {
                m_.delayTicks(9);
                advance();
            } else {
                goTo(row, colourRow_);
            }
            return;
        }
        if (!colourMode(ui_) || cell.column < 60 || cell.column > 77) {
            return;
        }
        for (int w = 1; w <= MenuColourRows; ++w) {
            if (cell.row != colourScreenRow(w)) {
                continue;
            }
            if (row_ == ColourPanelRow && w == colourRow_) {
                advance();
            } else {
                goTo(ColourPanelRow, w);
            }
            return;
        }
    }

    Ui& ui_;
    Machine& m_;
    Choices choices_{};
    int row_ = 1;
    int colourRow_ = 1;
};

enum class SaveAnswer { Save, DontSave, Back };

SaveAnswer askToSave(Ui& ui) {
    AppState& app = ui.app;
    app.messageLines[0] = " Speichern:  [ j ]";
    app.messageLines[1] = " Zurück:     [Esc]"_cp;
    app.messageLines[2] = " Nicht Sp.:  [ n ]";
    std::string answer = "n";
    std::string resultKey;
    inputDialog(ui, 3, "Einstellung Speichern?", answer, 1, "jn", "", resultKey, windowColour(ui));
    // The three buttons under the prompt answer for themselves.
    if (resultKey == "\r" && app.mouseCol >= 41 && app.mouseCol <= 43) {
        if (app.mouseRow == 15) {
            return SaveAnswer::Save;
        }
        if (app.mouseRow == 16) {
            return SaveAnswer::Back;
        }
        if (app.mouseRow == 17) {
            return SaveAnswer::DontSave;
        }
    }
    if (resultKey.size() == 1 && resultKey[0] == EscKey) {
        return SaveAnswer::Back;
    }
    return answer == "j" ? SaveAnswer::Save : SaveAnswer::DontSave;
}

}  // namespace

void optionsDialog(Ui& ui) {
    Machine& m = ui.machine;
    AppState& app = ui.app;
    clearDesktop(ui, 2, 24);
    for (;;) {
        m.mouseShow();
        OptionsForm form(ui);
        form.draw();
        if (!form.interact()) {
            break;  // the colours changed on the panel stay
        }
        for (int row = 1; row <= OptionRowCount; ++row) {
            applyOptionChoice(app, row, form.choices()[static_cast<std::size_t>(row)]);
        }
        // A monochrome display brings its own window colours.
        std::int16_t keepColours = app.monochrome == 0 ? 1 : 0;
        applyColourScheme(ui, keepColours);
        const SaveAnswer answer = askToSave(ui);
        m.mouseShow();  // the question hid the pointer on its way out
        if (answer == SaveAnswer::Save) {
            saveSettings(app, m.drives());
            break;
        }
        if (answer == SaveAnswer::DontSave) {
            break;
        }
        clearDesktop(ui, 2, 25);
    }
    m.mouseHide();
    clearDesktop(ui, 2, 25);
}

}  // namespace veltrix
