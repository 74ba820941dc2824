// The block-character shapes of the big value display: the large glyphs of the digits,
// signs and E, and the unit symbols. Every row is CP437 text written cell by cell.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veltrix {

inline constexpr int BigGlyphRows = 7;
inline constexpr int BigGlyphWidth = 8;

// Glyph numbers: 0 blank, 1..10 the digits 0..9, 11 minus, 12 blank sign, 13 the letter E.
enum BigGlyphNumber : int {
    BlankGlyph = 0,
    FirstDigitGlyph = 1,
    MinusGlyph = 11,
    BlankSignGlyph = 12,
    LetterEGlyph = 13,
};

// The seven rows of a full glyph (0..10, 13); the signs have no full rows.
std::span<const std::string_view> bigGlyphRows(int glyph);

// The middle row of the two sign glyphs: "██████" or six blanks, written at row + 3.
std::string_view bigSignRow(int glyph);

// A unit symbol: its rows from the top.
struct BigSymbol {
    std::span<const std::string_view> rows;
};

namespace big_symbol {
extern const BigSymbol P, H, M, V, A, Micro, S, DegreeC, K, Percent, G;
extern const BigSymbol Millilitre, Nanometre, TitrationDegree, Seconds;
}  // namespace big_symbol

}  // namespace veltrix
