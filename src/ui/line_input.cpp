#include "ui/line_input.h"

#include <cstdint>

#include "machine/keyboard.h"
#include "ui/colours.h"
#include "ui/field_editor.h"
#include "ui/help_screens.h"
#include "ui/keys.h"
#include "ui/pointer_cell.h"
#include "ui/sounds.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int EditColour = 0x4F;  // bright white on red
constexpr int MonochromeEditColour = 15;

// The caller's text as the field's cells: cut or padded with blanks to the length.
std::string fieldContent(const std::string& text, int length) {
    std::string work = text.substr(0, static_cast<std::size_t>(length));
    work.resize(static_cast<std::size_t>(length), ' ');
    return work;
}

bool onlyAllowed(const std::string& work, std::string_view allowed) {
    for (char c : work) {
        if (allowed.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

void inputLine(Ui& ui, std::string& text, int column, int row, int length, std::string_view allowed,
               std::string_view exitKeys, std::string& resultKey) {
    AppState& app = ui.app;
    Machine& m = ui.machine;
    resultKey.clear();
    const int editAttribute = app.monochrome == 1 ? MonochromeEditColour : EditColour;
    const int exitAttribute = windowColour(ui);
    int cursorColumn = column;
    for (;;) {
        m.delayTicks(2);
        std::string work = fieldContent(text, length);
        bool rightClicked = false;
        double rightClickAt = 0;
        int exitCode = 0;
        int trimmed = 0;
        int clickRow = row;
        int clickColumn = column;
        m.mouseShow();
        editField(ui, work, trimmed, exitCode, exitAttribute, editAttribute, clickRow, clickColumn,
                  cursorColumn);
        // A right button held over several polls is one gesture, not a confirmation.
        while (exitCode == RightClickExit) {
            rightClickAt = clockSeconds(m);
            rightClicked = true;
            clickRow = row;
            clickColumn = column;
            editField(ui, work, trimmed, exitCode, exitAttribute, editAttribute, clickRow,
                      clickColumn, cursorColumn);
        }
        m.mouseHide();
        app.mouseRow = static_cast<std::int16_t>(clickRow);
        app.mouseCol = static_cast<std::int16_t>(clickColumn);

        if (exitCode == LeftClickOutside && rightClicked) {
            if (clockSeconds(m) - rightClickAt < RightLeftGestureSeconds) {
                resultKey = std::string(1, EscKey);
                m.delayTicks(9);
                return;
            }
        }
        if (exitCode == -scan::F1) {
            inputHelp(ui);
            continue;
        }
        if (exitCode == LeftClickOutside && rightClicked) {
            continue;  // a left click long after a right one only starts the field over
        }
        if (exitCode != LeftClickOutside) {
            app.mouseRow = 0;
            app.mouseCol = 0;
        }
        if (exitCode == EscKey) {
            resultKey = std::string(1, EscKey);
            return;
        }
        work.resize(static_cast<std::size_t>(trimmed));
        if (length == 1 || exitCode == EnterKey || exitCode == LeftClickOutside) {
            resultKey = std::string(1, EnterKey);
        } else if (exitCode < 0) {
            for (char key : exitKeys) {
                if (static_cast<unsigned char>(key) == -exitCode) {
                    resultKey = std::string(1, key);
                    return;
                }
            }
        }
        if (!work.empty() && onlyAllowed(work, allowed)) {
            text = work;
            return;
        }
        errorBuzz(ui);
    }
}

}  // namespace veltrix
