// Finds the character whose glyph in a graphics mode's font is exactly a given cell
// bitmap, so that text drawn on a graphics page can be written to the terminal as text.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "machine/graphics_font.h"

namespace veltrix::terminal {

// A cell's dots, up to 14 rows of up to 9 dots: rows 0..6 in low, 7..13 in high, 9 bits
// a row, the leftmost dot in the row's lowest bit.
struct CellBitmap {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    void set(int x, int y) {
        const int bit = (y % 7) * 9 + x;
        (y < 7 ? low : high) |= std::uint64_t{1} << bit;
    }
    bool operator==(const CellBitmap&) const = default;
};

class GlyphIndex {
  public:
    // The glyphs of the font cut to their first visibleRows rows (the last text row of the
    // 348-line page shows 12 of 14). Letters only: the characters of words and numbers,
    // for text found off the grid, where a frame or block character would more likely be
    // a piece of a drawing.
    GlyphIndex(const GraphicsFont& font, int visibleRows, bool lettersOnly = false);
    // The character drawn as exactly these dots, plain or emphasised (drawn again one pixel
    // lower); where several share them, printable ASCII comes first, then the rest of the
    // code page, then the emphasised forms.
    std::optional<std::uint8_t> find(const CellBitmap& dots) const;
    // Whether some glyph has this many dots.
    bool inkCountOccurs(int n) const {
        return n >= 0 && n < 128 && inkCounts_[static_cast<std::size_t>(n)];
    }
    // Whether some glyph has these dots (bit 0 leftmost) in row y: rules most places out
    // after a row or two when text is looked for at every pixel.
    bool rowOccurs(int y, unsigned dots) const {
        return y >= 0 && y < static_cast<int>(rowPatterns_.size()) && dots < 512 &&
               rowPatterns_[static_cast<std::size_t>(y)][dots];
    }

  private:
    struct Hash {
        std::size_t operator()(const CellBitmap& b) const {
            return static_cast<std::size_t>((b.low * 0x9E3779B97F4A7C15ULL) ^
                                            (b.high + 0x632BE59BD9B4E019ULL + (b.low >> 17)));
        }
    };
    std::unordered_map<CellBitmap, std::uint8_t, Hash> glyphs_;
    std::vector<std::bitset<512>> rowPatterns_;
    std::bitset<128> inkCounts_;
};

// Indexes built once per font and visible height.
const GlyphIndex& glyphIndexFor(const GraphicsFont& font, int visibleRows,
                                bool lettersOnly = false);

}  // namespace veltrix::terminal
