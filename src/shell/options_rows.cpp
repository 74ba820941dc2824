#include "shell/options_rows.h"

namespace veltrix {

namespace {

constexpr std::array<int, 3> ConverterPorts = {632, 888, 956};
constexpr std::int16_t LastColour = 15;

template <typename State>
auto& settingOf(State& app, int row) {
    switch (row) {
        case 1:
            return app.monochrome;
        case 2:
            return app.beepOn;
        case 3:
            return app.converterPort;
        case 4:
            return app.serialPort;
        case 5:
            return app.printerPort;
        default:
            return app.logitechMouse;
    }
}

// The value a choice stands for: monitor, beep and mouse store the choice minus one, the
// converter its port address, the serial and printer ports the port number.
int valueOfChoice(int row, int choice) {
    if (row == 3) {
        return ConverterPorts[static_cast<std::size_t>(choice - 1)];
    }
    return row == 1 || row == 2 || row == 6 ? choice - 1 : choice;
}

}  // namespace

const std::array<OptionRow, OptionRowCount>& optionRows() {
    static constexpr std::array<OptionRow, OptionRowCount> rows = {{
        {"Benutzter Monitor  :", 10, {" Farbe     ", " Monochrom ", ""}, 2},
        {"Piep-Ton           :", 12, {" Aus  ", " Ein  ", ""}, 2},
        {"Wandlerportadresse :", 14, {" 632 ", " 888 ", " 956 "}, 3},
        {"Serieller Port     :", 16, {" COM1 ", " COM2 ", " COM3 "}, 3},
        {"Drucker            :", 18, {" LPT1 ", " LPT2 ", " LPT3 "}, 3},
        {"Logitech-Maus      :", 20, {" nein ", "  ja  ", ""}, 2},
    }};
    return rows;
}

int optionChoiceOf(const AppState& app, int row) {
    const int value = settingOf(app, row);
    const int count = optionRows()[static_cast<std::size_t>(row - 1)].choiceCount;
    for (int choice = 1; choice <= count; ++choice) {
        if (valueOfChoice(row, choice) == value) {
            return choice;
        }
    }
    return 0;
}

void applyOptionChoice(AppState& app, int row, int choice) {
    if (choice < 1) {
        return;
    }
    settingOf(app, row) = static_cast<std::int16_t>(valueOfChoice(row, choice));
}

int nextOptionChoice(int row, int choice) {
    const int count = optionRows()[static_cast<std::size_t>(row - 1)].choiceCount;
    return choice >= count || choice < 1 ? 1 : choice + 1;
}

std::int16_t nextMenuColour(std::int16_t colour) {
    const int next = colour + 1;
    return next == 7 || next < 1 || next > LastColour ? 1 : static_cast<std::int16_t>(next);
}

}  // namespace veltrix
