// Draws the program's icon: a titration curve on the blue graph page, with "pH" in the
// graphics mode's own 8 x 14 font, written as a PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "machine/backend.h"
#include "machine/graphics_font.h"
#include "machine/png_writer.h"

namespace {

constexpr int Size = 64;
constexpr std::uint8_t Blue = 1, Cyan = 3, White = 15, Yellow = 14, LightCyan = 11;

void set(veltrix::GraphicsFrame& frame, int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < frame.width && y >= 0 && y < frame.height) {
        frame.pixels[static_cast<std::size_t>(y * frame.width + x)] = colour;
    }
}

void text(veltrix::GraphicsFrame& frame, const char* s, int x, int y, std::uint8_t colour) {
    for (; *s != '\0'; ++s, x += veltrix::font8x14.width) {
        for (int row = 0; row < veltrix::font8x14.height; ++row) {
            for (int col = 0; col < veltrix::font8x14.width; ++col) {
                if (veltrix::font8x14.dot(static_cast<std::uint8_t>(*s), col, row)) {
                    set(frame, x + col, y + row, colour);
                }
            }
        }
    }
}

// pH of a strong acid titrated with a strong base, equivalence at the middle.
double titrationCurve(double t) {
    return 7.0 + 5.5 * std::tanh((t - 0.55) * 14.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make-icon FILE.png\n", stderr);
        return 2;
    }
    veltrix::GraphicsFrame frame;
    frame.width = Size;
    frame.height = Size;
    frame.pixels.assign(Size * Size, Blue);
    frame.palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // Axes with ticks, as the coordinate system draws them.
    for (int i = 6; i < 60; ++i) {
        set(frame, 8, i, White);
        set(frame, i + 2, 57, White);
    }
    for (int t = 0; t < 5; ++t) {
        set(frame, 7, 10 + t * 11, White);
        set(frame, 18 + t * 10, 58, White);
    }
    // The curve as joined points: pH 1.5 .. 12.5 over the plot height.
    int lastY = -1;
    for (int x = 10; x < 60; ++x) {
        const double pH = titrationCurve((x - 10) / 50.0);
        const int y = 55 - static_cast<int>(std::lround((pH - 1.0) * 4.2));
        const int from = lastY < 0 ? y : lastY;
        for (int yy = std::min(from, y); yy <= std::max(from, y); ++yy) {
            set(frame, x, yy, Yellow);
            set(frame, x, yy + 1, Yellow);
        }
        lastY = y;
    }
    // The equivalence point marked by a dotted cross-hair.
    for (int i = 10; i < 56; i += 3) {
        set(frame, 37, i, Cyan);
    }
    text(frame, "pH", 12, 4, LightCyan);
    try {
        veltrix::writePng(frame, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
