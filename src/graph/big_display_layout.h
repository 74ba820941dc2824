// Where the big value display puts its glyphs, symbols, decimal marks and bar: pure
// layout, drawn by big_display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "graph/big_display_glyphs.h"

namespace veltrix {

struct GlyphPlacement {
    int glyph = BlankGlyph;
    int column = 0;
};

// The glyph of one character of a formatted value: digits, "E", and a blank for the rest.
int glyphOfCharacter(char c);

// The last `count` characters of a formatted value as glyphs: character i at column
// 11 i - 1 + shift, 7 columns further left after the decimal point, which is not drawn
// (a decimal mark fills its gap).
std::vector<GlyphPlacement> bigValueGlyphs(std::string_view formatted, int count, int shift);

enum class XUnitMark { None, Millilitre, Nanometre, TitrationDegree, Seconds };

// Later tests replace earlier ones, so "nm" wins over "ml" and " s" over everything.
XUnitMark xUnitMark(const DataSet& set);

struct SymbolPlacement {
    const BigSymbol* symbol = nullptr;
    int row = 0;
    int column = 0;
};

// The large symbols of the y unit; several may apply ("mV" gives m and V).
std::vector<SymbolPlacement> yUnitSymbols(std::string_view yUnit);
// The large symbol of the x unit mark, or none.
std::vector<SymbolPlacement> xUnitSymbols(XUnitMark mark);

// The column of the decimal mark "████" for 1..3 decimals, 0 for none.
int xDecimalMarkColumn(int decimals);
int yDecimalMarkColumn(int decimals);

inline constexpr int ValueBarCells = 70;

// "██" and then 70 cells for y between 0 and the range, each 1/70 of it, with ▌ for a
// half cell. Above the range the bar is full; a range of 0 gives the empty bar.
std::string valueBarText(float y, float range);

}  // namespace veltrix
