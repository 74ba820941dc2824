#include "frontends/terminal/sixel_encoder.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace veltrix::terminal {

namespace {

constexpr int Colours = 16;
constexpr int BandRows = 6;

void appendNumber(std::string& out, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// Sixel colours are given in percent.
int percentOf(std::uint32_t channel) {
    return static_cast<int>((channel * 100 + 127) / 255);
}

void appendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!';
        appendNumber(out, count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

}  // namespace

void appendSixel(const IndexedImage& image, const std::array<std::uint32_t, 16>& palette,
                 std::string& out) {
    const int width = image.width;
    // P2 = 1: pixels no colour is given for stay as they were, so the rows below the last
    // full band do not paint over the text row underneath.
    out += "\x1bP0;1;0q\"1;1;";
    appendNumber(out, width);
    out += ';';
    appendNumber(out, image.height);
    for (int c = 0; c < Colours; ++c) {
        const std::uint32_t rgb = palette[static_cast<std::size_t>(c)];
        out += '#';
        appendNumber(out, c);
        out += ";2;";
        appendNumber(out, percentOf(rgb >> 16));
        out += ';';
        appendNumber(out, percentOf((rgb >> 8) & 0xFF));
        out += ';';
        appendNumber(out, percentOf(rgb & 0xFF));
    }
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(Colours * width));
    for (int top = 0; top < image.height; top += BandRows) {
        std::fill(bits.begin(), bits.end(), 0);
        unsigned used = 0;
        const int rows = std::min(BandRows, image.height - top);
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(top + r) *
                                                                static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x) {
                const int c = row[x] & 0x0F;
                bits[static_cast<std::size_t>(c * width + x)] |= static_cast<std::uint8_t>(1 << r);
                used |= 1U << c;
            }
        }
        bool first = true;
        for (int c = 0; c < Colours; ++c) {
            if ((used & (1U << c)) == 0) {
                continue;
            }
            if (!first) {
                out += '$';  // back to the start of the band for the next colour
            }
            first = false;
            out += '#';
            appendNumber(out, c);
            const std::uint8_t* line = bits.data() + static_cast<std::size_t>(c * width);
            int end = width;
            while (end > 0 && line[end - 1] == 0) {
                --end;  // nothing to paint at the right end
            }
            int x = 0;
            while (x < end) {
                int run = 1;
                while (x + run < end && line[x + run] == line[x]) {
                    ++run;
                }
                appendRun(out, static_cast<char>('?' + line[x]), run);
                x += run;
            }
        }
        if (top + BandRows < image.height) {
            out += '-';
        }
    }
    out += "\x1b\\";
}

}  // namespace veltrix::terminal
