#include "frontends/terminal/dialog_text_overlay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/cp437.h"
#include "frontends/terminal/pc_colours.h"
#include "machine/graphics_font.h"

namespace veltrix::terminal {

namespace {

constexpr int DialogWidth = 320;
constexpr int DialogHeight = 200;
constexpr int TextColumns40 = 40;
constexpr int CellSize = 8;
constexpr int HalfCell = 4;

// Glyph dots as 64 bits, row by row, the top row in the highest byte; the lowest code wins
// where glyphs look alike. The keys of the dialog are emphasised by their glyph put over
// itself one pixel lower: those forms are known as well.
const std::unordered_map<std::uint64_t, std::uint8_t>& glyphCodes() {
    static const auto table = [] {
        std::unordered_map<std::uint64_t, std::uint8_t> t;
        for (const bool bold : {true, false}) {
            for (int code = 255; code > 0; --code) {
                std::uint64_t bits = 0;
                for (int y = 0; y < CellSize; ++y) {
                    bits = (bits << 8) | cp437Font8x8[code * CellSize + y];
                }
                if (bold) {
                    bits |= bits >> 8;
                }
                if (bits != 0) {
                    t[bits] = static_cast<std::uint8_t>(code);
                }
            }
        }
        return t;
    }();
    return table;
}

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

void appendColour(std::string& out, bool foreground, std::uint32_t rgb, bool trueColour) {
    if (trueColour) {
        out += foreground ? "38;2;" : "48;2;";
        appendNumber(out, static_cast<int>((rgb >> 16) & 0xFF));
        out += ';';
        appendNumber(out, static_cast<int>((rgb >> 8) & 0xFF));
        out += ';';
        appendNumber(out, static_cast<int>(rgb & 0xFF));
        return;
    }
    const auto found = std::find(pcColourRgb.begin(), pcColourRgb.end(), rgb);
    const int pc = found == pcColourRgb.end() ? (foreground ? 15 : 0)
                                              : static_cast<int>(found - pcColourRgb.begin());
    const int ansi = ansiColourOf(pc);
    appendNumber(out, (ansi >= 8 ? 90 : 30) + (foreground ? 0 : 10) + (ansi & 7));
}

struct CellGlyph {
    std::uint8_t code = 0;  // 0: no glyph there
    int colour = 0;
};

// The glyph whose 8 x 8 dots are exactly the non-zero pixels from (x, y), all in one
// colour; box-drawing characters are left to the symbols, which join them up.
CellGlyph glyphAt(const GraphicsFrame& frame, int x, int y) {
    if (y < 0 || y + CellSize > DialogHeight) {
        return {};
    }
    std::uint64_t bits = 0;
    int colour = 0;
    for (int dy = 0; dy < CellSize; ++dy) {
        for (int dx = 0; dx < CellSize; ++dx) {
            const int v =
                frame.pixels[static_cast<std::size_t>((y + dy) * DialogWidth + x + dx)] & 0x0F;
            bits = (bits << 1) | (v != 0 ? 1u : 0u);
            if (v != 0) {
                if (colour != 0 && colour != v) {
                    return {};
                }
                colour = v;
            }
        }
    }
    const auto found = glyphCodes().find(bits);
    if (found == glyphCodes().end() || (found->second >= 0xB0 && found->second <= 0xDF)) {
        return {};
    }
    return {found->second, colour};
}

bool blankRows(const GraphicsFrame& frame, int x, int y, int count) {
    for (int dy = 0; dy < count; ++dy) {
        for (int dx = 0; dx < CellSize; ++dx) {
            const int yy = y + dy;
            if (yy >= 0 && yy < DialogHeight &&
                (frame.pixels[static_cast<std::size_t>(yy * DialogWidth + x + dx)] & 0x0F) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void appendDialogText(const GraphicsFrame& frame, int columns, int rows, bool trueColour,
                      std::string& out) {
    if (frame.width != DialogWidth || frame.height != DialogHeight ||
        frame.pixels.size() < static_cast<std::size_t>(DialogWidth * DialogHeight) ||
        columns < TextColumns40 || rows < TextRows) {
        return;
    }
    const int step = columns / TextColumns40;
    auto put = [&](int row, int column, std::uint8_t code, int colour) {
        out += "\x1b[";
        appendNumber(out, row + 1);
        out += ';';
        appendNumber(out, column * step + 1);
        out += "H\x1b[";
        appendColour(out, true, frame.palette[static_cast<std::size_t>(colour)], trueColour);
        out += ';';
        appendColour(out, false, frame.palette[0], trueColour);
        out += 'm';
        out += cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&code), 1));
        out.append(static_cast<std::size_t>(step - 1), ' ');
    };
    // Cells already shown as the other half of an index letter.
    std::array<std::array<bool, TextColumns40>, TextRows> taken{};
    for (int row = 0; row < TextRows; ++row) {
        for (int column = 0; column < TextColumns40; ++column) {
            if (taken[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
                continue;
            }
            const int x = column * CellSize;
            const int y = row * CellSize;
            if (const CellGlyph g = glyphAt(frame, x, y); g.code != 0) {
                put(row, column, g.code, g.colour);
                continue;
            }
            // An index letter half a cell lower, the top half of this cell blank. The cell
            // below is cleared when nothing else shows in it (a frame line may).
            const CellGlyph g = glyphAt(frame, x, y + HalfCell);
            if (g.code == 0 || row + 1 >= TextRows || !blankRows(frame, x, y, HalfCell)) {
                continue;
            }
            put(row, column, g.code, g.colour);
            if (blankRows(frame, x, y + CellSize + HalfCell, HalfCell)) {
                put(row + 1, column, ' ', 0);
                taken[static_cast<std::size_t>(row + 1)][static_cast<std::size_t>(column)] = true;
            }
        }
    }
    out += "\x1b[0m";
}

}  // namespace veltrix::terminal
