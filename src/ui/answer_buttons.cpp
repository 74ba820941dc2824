#include "ui/answer_buttons.h"

#include <array>
#include <limits>
#include <string_view>

#include "core/cp437.h"
#include "machine/keyboard.h"
#include "machine/text_screen.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/pointer_cell.h"
#include "ui/sounds.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int ButtonWidth = 8;  // seven columns and the divider
constexpr int MonochromeCurrentColour = 7;
constexpr int MonochromeOtherColour = 112;

constexpr std::array<std::string_view, 3> Labels = {" [ j ] ", " [ n ] ", " [Esc] "};
const std::array<std::string, 3> Answers = {"j", "n", std::string(1, EscKey)};

void paintButtons(Ui& ui, int column, int row, int current) {
    const bool mono = ui.app.monochrome == 1;
    const int currentAttribute = mono ? MonochromeCurrentColour : 16 * ui.app.boxColour;
    const int otherAttribute = mono ? MonochromeOtherColour : windowColour(ui);
    for (int b = 1; b <= 3; ++b) {
        ui.machine.printAt(Labels[static_cast<std::size_t>(b - 1)], row,
                           column + ButtonWidth * (b - 1),
                           b == current ? currentAttribute : otherAttribute);
    }
}

// One poll of mouse and keyboard: a key text, or "" when nothing answered. A click on a
// button makes it current.
std::string pollAnswer(Ui& ui, int column, int row, int& current, double& rightClickAt) {
    Machine& m = ui.machine;
    if (leftButtonDown(m, rightClickAt)) {
        if (clockSeconds(m) - rightClickAt < RightLeftGestureSeconds) {
            m.delayTicks(1);
            return std::string(1, EscKey);
        }
        m.delayTicks(3);
        const TextCell cell = pointerCell(m);
        const int offset = cell.column - column;
        if (cell.row == row && offset >= 0 && offset < 3 * ButtonWidth) {
            m.delayTicks(1);
            const int button = offset / ButtonWidth + 1;
            if (button == 3) {
                return std::string(1, EscKey);
            }
            current = button;
            return std::string(1, EnterKey);
        }
    }
    bool extended = false;
    return readKey(ui, extended);
}

}  // namespace

void answerButtons(Ui& ui, int column, int row, std::string& key) {
    Machine& m = ui.machine;
    // The strip keeps the colours of the window it hangs from.
    m.printAt("┬───────┬───────┬───────┬"_cp, row - 1, column - 1, KeepAttribute);
    m.printAt("│       │       │       │"_cp, row, column - 1, KeepAttribute);
    m.printAt("╧═══════╧═══════╧═══════╧"_cp, row + 1, column - 1, KeepAttribute);
    clickBeep(ui);

    int current = 1;
    double rightClickAt = -std::numeric_limits<double>::infinity();
    std::string input = key.empty() ? std::string() : key.substr(key.size() - 1);
    for (;;) {
        paintButtons(ui, column, row, current);
        while (input.empty()) {
            input = pollAnswer(ui, column, row, current, rightClickAt);
        }
        int answered = 0;
        switch (input.back()) {
            case 'j':
                answered = 1;
                break;
            case 'n':
                answered = 2;
                break;
            case EscKey:
                answered = 3;
                break;
            case EnterKey:
                answered = current;
                break;
            case static_cast<char>(scan::Right):
                current = current % 3 + 1;
                break;
            case static_cast<char>(scan::Left):
                current = (current + 1) % 3 + 1;
                break;
            default:
                break;
        }
        input.clear();
        if (answered != 0) {
            paintButtons(ui, column, row, answered);
            key = Answers[static_cast<std::size_t>(answered - 1)];
            return;
        }
    }
}

}  // namespace veltrix
