// The screen modes of the graphics adapter and the byte layout of their video memory.
// Pure address arithmetic: what the page store, the page files and the hard copy read is
// exactly what these functions say.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veltrix {

enum class ScreenMode {
    Text80x25,        // the text screen; no graphics memory in use
    Cga640x200,       // two colours, 1 bit per pixel, two interleaved banks
    Cga320x200,       // four colours, 2 bits per pixel, two interleaved banks
    Hercules720x348,  // two colours, 1 bit per pixel, four interleaved banks
    Ega640x350,       // sixteen colours in four bit planes, two display pages
};

struct ModeLayout {
    ScreenMode mode = ScreenMode::Text80x25;
    int width = 0;  // device pixels
    int height = 0;
    int colours = 0;
    int bitsPerPixel = 0;  // in each plane
    int planes = 0;
    int bytesPerRow = 0;
    int banks = 1;       // rows are dealt round-robin to this many banks
    int bankBytes = 0;   // distance from one bank to the next
    int pageBytes = 0;   // one display page, in each plane
    int pages = 0;       // display pages
    int planeBytes = 0;  // memory of one plane the CPU can reach
    int segment = 0;     // where a DOS program found the memory
    int textColumns = 80;
    int textRows = 25;
    int charWidth = 8;
    int charHeight = 8;
};

const ModeLayout& layoutOf(ScreenMode mode);

// Byte offset of pixel row y from the start of a display page.
constexpr std::size_t rowOffset(const ModeLayout& layout, int y) {
    return static_cast<std::size_t>(layout.bankBytes * (y % layout.banks) +
                                    layout.bytesPerRow * (y / layout.banks));
}

struct PixelAddress {
    std::size_t offset = 0;  // from the start of the display page
    int shift = 0;           // of the pixel's bits within the byte
    std::uint8_t mask = 0;   // the pixel's bits, unshifted (1 or 3)
};

// The leftmost pixel of a byte sits in its most significant bits.
constexpr PixelAddress pixelAddress(const ModeLayout& layout, int x, int y) {
    const int bit = x * layout.bitsPerPixel;
    return {rowOffset(layout, y) + static_cast<std::size_t>(bit / 8),
            8 - layout.bitsPerPixel - bit % 8,
            static_cast<std::uint8_t>((1 << layout.bitsPerPixel) - 1)};
}

// The circle's aspect: a round circle on the 4:3 monitor, y radius = x radius * aspect.
constexpr double circleAspect(const ModeLayout& layout) {
    return 4.0 * layout.height / (3.0 * layout.width);
}

}  // namespace veltrix
