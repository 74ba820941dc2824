// The colour scheme: named colours turned into attributes for colour and monochrome
// displays, and the five attributes of the menus.
#pragma once

#include <array>
#include <cstdint>

namespace veltrix {

struct Ui;

namespace colour {
inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
                     White = 7, Grey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
                     LightRed = 12, LightMagenta = 13, Yellow = 14, BrightWhite = 15;
}  // namespace colour

struct ColourScheme {
    // Callers build attributes from these entries (foreground + 16 x background), so one
    // code path serves colour and monochrome displays.
    std::array<std::int16_t, 16> palette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::int16_t menuColour = 0x30;
    std::int16_t disabledColour = 0x78;
    std::int16_t selectColour = 0x4F;
    std::int16_t hotColour = 0x34;
    std::int16_t selectHotColour = 0x4F;
};

// Sets palette, menu attributes, box colour and mouse pointer for the current display.
// Unless keepColours is 1 the window colours of the seven menus get their defaults.
// keepColours is always 0 afterwards.
void applyColourScheme(Ui& ui, std::int16_t& keepColours);

// Sets `monochrome` from the display word of the BIOS data area.
void probeMonochrome(Ui& ui);

// The background colour of the windows of the menu an operation was chosen from.
int windowColour(const Ui& ui);
// White (palette 15) or black text on the current window colour.
int whiteOnWindow(const Ui& ui);
int blackOnWindow(const Ui& ui);

}  // namespace veltrix
