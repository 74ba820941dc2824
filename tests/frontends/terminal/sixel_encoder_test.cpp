#include "frontends/terminal/sixel_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace veltrix::terminal {
namespace {

// Reads sixel data back the way a terminal does: colour registers, colour selection,
// sixel characters with repeats, carriage return ($) and next band (-).
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;  // -1 where nothing was painted
    std::array<std::array<int, 3>, 16> registers{};
    std::string error;
};

Decoded decodeSixel(const std::string& s) {
    Decoded d;
    const std::string start = "\x1bP0;1;0q\"1;1;";
    if (s.rfind(start, 0) != 0 || !s.ends_with("\x1b\\")) {
        d.error = "not framed as DCS ... q ... ST";
        return d;
    }
    std::size_t i = start.size();
    auto number = [&] {
        int n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            n = n * 10 + (s[i++] - '0');
        }
        return n;
    };
    d.width = number();
    ++i;  // ';'
    d.height = number();
    d.pixels.assign(static_cast<std::size_t>(d.width * d.height), -1);
    int colour = 0, x = 0, band = 0;
    const std::size_t end = s.size() - 2;
    while (i < end) {
        const char c = s[i];
        if (c == '#') {
            ++i;
            colour = number();
            if (s[i] == ';') {
                ++i;
                if (number() != 2) {
                    d.error = "colour not in RGB";
                    return d;
                }
                for (int k = 0; k < 3; ++k) {
                    ++i;
                    d.registers[static_cast<std::size_t>(colour)][static_cast<std::size_t>(k)] =
                        number();
                }
            }
            continue;
        }
        int repeat = 1;
        if (c == '!') {
            ++i;
            repeat = number();
        }
        const char ch = s[i++];
        if (ch == '$') {
            x = 0;
        } else if (ch == '-') {
            x = 0;
            ++band;
        } else if (ch >= '?' && ch <= '~') {
            for (int r = 0; r < repeat; ++r, ++x) {
                for (int bit = 0; bit < 6; ++bit) {
                    const int y = band * 6 + bit;
                    if (((ch - '?') >> bit & 1) == 0) {
                        continue;
                    }
                    if (x >= d.width || y >= d.height) {
                        d.error = "paints outside the raster";
                        return d;
                    }
                    d.pixels[static_cast<std::size_t>(y * d.width + x)] = colour;
                }
            }
        } else {
            d.error = std::string("unexpected byte ") + ch;
            return d;
        }
    }
    return d;
}

constexpr std::array<std::uint32_t, 16> egaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

TEST(SixelEncoder, TwoBySixImageIsExactlyTheseBytes) {
    // Left column: colour 1 on the top three rows, 15 below; right column: all 15.
    IndexedImage image{2, 6, {1, 15, 1, 15, 1, 15, 15, 15, 15, 15, 15, 15}};
    std::array<std::uint32_t, 16> palette{};
    palette[1] = 0x0000AA;
    palette[15] = 0xFFFFFF;
    std::string out;
    appendSixel(image, palette, out);
    std::string want = "\x1bP0;1;0q\"1;1;2;6";
    for (int c = 0; c < 16; ++c) {
        want += "#" + std::to_string(c) +
                (c == 1    ? ";2;0;0;67"
                 : c == 15 ? ";2;100;100;100"
                           : ";2;0;0;0");
    }
    // '?' + 0b000111 = 'F' for the top three rows, then colour 15 below it and in all of the right
    // column.
    want += "#1F$#15w~\x1b\\";
    EXPECT_EQ(out, want);
}

TEST(SixelEncoder, DecodesBackToTheSamePixelsAndPalette) {
    std::mt19937 random(7);
    // Sizes that end in a partial band, long runs for the repeat form, single columns.
    const std::array<std::pair<int, int>, 5> sizes = {
        {{1, 1}, {7, 13}, {64, 12}, {3, 20}, {100, 7}}};
    for (const auto& [width, height] : sizes) {
        for (const bool runs : {false, true}) {
            IndexedImage image{width, height, {}};
            for (int i = 0; i < width * height; ++i) {
                // With runs: wide stripes of few colours, as graph pages have.
                const int value = runs ? (i % width) / 9 % 3 * 5 : static_cast<int>(random() % 16);
                image.pixels.push_back(static_cast<std::uint8_t>(value));
            }
            std::string out;
            appendSixel(image, egaPalette, out);
            const Decoded d = decodeSixel(out);
            ASSERT_EQ(d.error, "") << width << "x" << height;
            ASSERT_EQ(d.width, width);
            ASSERT_EQ(d.height, height);
            for (int i = 0; i < width * height; ++i) {
                ASSERT_EQ(d.pixels[static_cast<std::size_t>(i)],
                          image.pixels[static_cast<std::size_t>(i)])
                    << width << "x" << height << " pixel " << i;
            }
            if (runs && width >= 64) {
                EXPECT_NE(out.find('!'), std::string::npos) << "long runs are repeated";
            }
        }
    }
    std::string out;
    appendSixel(IndexedImage{1, 1, {0}}, egaPalette, out);
    const Decoded d = decodeSixel(out);
    EXPECT_EQ(d.registers[6], (std::array<int, 3>{67, 33, 0}));  // brown
    EXPECT_EQ(d.registers[9], (std::array<int, 3>{33, 33, 100}));
}

TEST(SixelEncoder, ScaledPageKeepsTextRowsOnTextRows) {
    // A 640 x 350 page with each 14-pixel text row in its own colour, shown in cells of
    // 10 x 20: every text row of the page fills exactly one row of cells.
    GraphicsFrame frame;
    frame.width = 640;
    frame.height = 350;
    for (int y = 0; y < 350; ++y) {
        frame.pixels.insert(frame.pixels.end(), 640, static_cast<std::uint8_t>(y / 14 % 16));
    }
    const IndexedImage scaled = scaleFrame(frame, 800, 500);
    ASSERT_EQ(scaled.pixels.size(), 800u * 500u);
    for (int y = 0; y < 500; ++y) {
        EXPECT_EQ(scaled.pixels[static_cast<std::size_t>(y * 800 + 799)], y / 20 % 16) << y;
    }
    EXPECT_THROW(scaleFrame(GraphicsFrame{}, 10, 10), std::invalid_argument);
}

}  // namespace
}  // namespace veltrix::terminal
