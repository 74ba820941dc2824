#include "ui/colours.h"

#include "ui/ui.h"

namespace veltrix {

namespace {

// The pointer inverts the cell it covers; -2 is the driver's "invert" instruction.
constexpr int InvertPointer = -2;

void setMenuAttributes(ColourScheme& c, int menu, int disabled, int select, int hot,
                       int selectHot) {
    c.menuColour = static_cast<std::int16_t>(menu);
    c.disabledColour = static_cast<std::int16_t>(disabled);
    c.selectColour = static_cast<std::int16_t>(select);
    c.hotColour = static_cast<std::int16_t>(hot);
    c.selectHotColour = static_cast<std::int16_t>(selectHot);
}

}  // namespace

void applyColourScheme(Ui& ui, std::int16_t& keepColours) {
    ColourScheme& c = ui.colours;
    AppState& app = ui.app;
    if (app.monochrome == 1) {
        c.palette.fill(colour::White);
        c.palette[colour::Black] = colour::Black;
        c.palette[colour::BrightWhite] = colour::BrightWhite;
        if (app.monitorType == 2) {
            setMenuAttributes(c, 0x70, 0x07, 0x07, 0x07, 0x07);
        } else {
            setMenuAttributes(c, 0x7F, 0x07, 0x0F, 0x07, 0x70);
        }
        ui.machine.mouseTextCursor(InvertPointer, 0);
    } else {
        for (std::size_t k = 0; k < c.palette.size(); ++k) {
            c.palette[k] = static_cast<std::int16_t>(k);
        }
        setMenuAttributes(c, 0x30, 0x78, 0x4F, 0x34, 0x4F);
        ui.machine.mouseTextCursor(InvertPointer, c.palette[colour::Red]);
    }
    // Message boxes are drawn in palette entry 4: red, or grey on a monochrome display.
    app.boxColour = c.palette[colour::Red];
    if (keepColours == 1) {
        keepColours = 0;
        return;
    }
    const auto& p = c.palette;
    const std::array<std::int16_t, 7> defaults{
        p[colour::Green], p[colour::Brown], p[colour::Cyan], p[colour::Magenta],
        p[colour::Blue],  p[colour::Red],   p[colour::Red]};
    for (std::size_t menu = 0; menu < defaults.size(); ++menu) {
        app.colourTable[menu + 1] = defaults[menu];
    }
    keepColours = 0;
}

void probeMonochrome(Ui& ui) {
    const int equipment = ui.machine.peekWord(0x0000, 0x040E);
    ui.app.monochrome = (equipment == 0x0303 || equipment == 0x0505) ? 1 : 0;
}

int windowColour(const Ui& ui) {
    return ui.app.colourTable[static_cast<std::size_t>(ui.app.currentMenuSlot)];
}

int whiteOnWindow(const Ui& ui) {
    return ui.colours.palette[colour::BrightWhite] + 16 * windowColour(ui);
}

int blackOnWindow(const Ui& ui) {
    return ui.colours.palette[colour::Black] + 16 * windowColour(ui);
}

}  // namespace veltrix
