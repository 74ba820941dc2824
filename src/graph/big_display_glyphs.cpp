#include "graph/big_display_glyphs.h"

#include <array>

#include "core/cp437.h"

namespace veltrix {

namespace {

using Rows = std::array<std::string_view, BigGlyphRows>;

// Digits 0..9 share one design: two-cell strokes, corners rounded with ▄ and ▀.
constexpr std::array<Rows, 11> fullGlyphs = {{
    {"        "_cp, "        "_cp, "        "_cp, "        "_cp, "        "_cp, "        "_cp,
     "        "_cp},
    {"▄██████▄"_cp, "██    ██"_cp, "██    ██"_cp, "██    ██"_cp, "██    ██"_cp, "██    ██"_cp,
     "▀██████▀"_cp},
    {"  ▄██   "_cp, "▄████   "_cp, "▀  ██   "_cp, "   ██   "_cp, "   ██   "_cp, "   ██   "_cp,
     " ██████ "_cp},
    {"▄██████▄"_cp, "▀     ██"_cp, "     ▄█▀"_cp, "  ▄██▀  "_cp, "▄█▀     "_cp, "██      "_cp,
     "████████"_cp},
    {"▄██████▄"_cp, "▀     ██"_cp, "      ██"_cp, "  █████ "_cp, "      ██"_cp, "▄     ██"_cp,
     "▀██████▀"_cp},
    {"    ▄██ "_cp, "  ▄█▀██ "_cp, "▄█▀  ██ "_cp, "██   ██ "_cp, "████████"_cp, "     ██ "_cp,
     "     ██ "_cp},
    {"████████"_cp, "██      "_cp, "██      "_cp, "███████▄"_cp, "      ██"_cp, "▄     ██"_cp,
     "▀██████▀"_cp},
    {"▄██████▄"_cp, "██     ▀"_cp, "██      "_cp, "███████▄"_cp, "██    ██"_cp, "██    ██"_cp,
     "▀██████▀"_cp},
    {"████████"_cp, "      ██"_cp, "     ▄█▀"_cp, "    ██  "_cp, "   ██   "_cp, "   ██   "_cp,
     "   ██   "_cp},
    {"▄██████▄"_cp, "██    ██"_cp, "██    ██"_cp, " ██████ "_cp, "██    ██"_cp, "██    ██"_cp,
     "▀██████▀"_cp},
    {"▄██████▄"_cp, "██    ██"_cp, "██    ██"_cp, "▀███████"_cp, "      ██"_cp, "▄     ██"_cp,
     "▀██████▀"_cp},
}};

constexpr Rows letterE = {"████████"_cp, "██      "_cp, "██      "_cp, "███████ "_cp,
                          "██      "_cp, "██      "_cp, "████████"_cp};

constexpr std::string_view minusRow = "██████"_cp;
constexpr std::string_view blankSignRow = "      ";

constexpr std::array p = {"█████▄"_cp, "██  ██"_cp, "█████▀"_cp, "██    "_cp, "██    "_cp};
constexpr std::array h = {"██      ██"_cp, "██      ██"_cp, "██      ██"_cp, "██████████"_cp,
                          "██      ██"_cp, "██      ██"_cp, "██      ██"_cp};
constexpr std::array m = {"████▄▄███▄"_cp, "██  ██  ██"_cp, "██  ██  ██"_cp, "██  ██  ██"_cp};
constexpr std::array v = {"██      ██"_cp, "██      ██"_cp, "██      ██"_cp, "▀█▄    ▄█▀"_cp,
                          " ██    ██ "_cp, "  ▀█▄▄█▀  "_cp, "    ██    "_cp};
constexpr std::array a = {"   ▄██▄   "_cp, "  ██  ██  "_cp, " ██    ██ "_cp, "██      ██"_cp,
                          "██████████"_cp, "██      ██"_cp, "██      ██"_cp};
constexpr std::array micro = {"██    ██"_cp, "██    ██"_cp, "██    ██"_cp, "███████▀"_cp,
                              "██      "_cp};
constexpr std::array s = {"▄████████▄"_cp, "██      ▀▀"_cp, "██        "_cp, "▀████████▄"_cp,
                          "        ██"_cp, "▄▄      ██"_cp, "▀████████▀"_cp};
// The top row of the 8-row symbols lies under the box line of the pair number.
constexpr std::array degreeC = {"                "_cp, "▄██▄  ▄███████▄ "_cp, "█  █  ██      ▀▀"_cp,
                                "▀██▀  ██        "_cp, "      ██        "_cp, "      ██        "_cp,
                                "      ██      ▄▄"_cp, "      ▀███████▀ "_cp};
constexpr std::array k = {"██     ▄█▀"_cp, "██   ▄█▀  "_cp, "██ ▄█▀    "_cp, "████      "_cp,
                          "██ ▀█▄    "_cp, "██   ▀█▄  "_cp, "██     ▀█▄"_cp};
constexpr std::array percent = {"          "_cp, "▄██▄   ▄█▀"_cp, "█  █  ▄█▀ "_cp, "▀██▀ ▄█▀  "_cp,
                                "    ▄█▀   "_cp, "   ▄█▀▄██▄"_cp, "  ▄█▀ █  █"_cp, " ▄█▀  ▀██▀"_cp};
constexpr std::array g = {"▄████▄"_cp, "██  ██"_cp, "██▄▄██"_cp, " ▀▀▀██"_cp, "█▄▄▄█▀"_cp};

constexpr std::array millilitre = {
    "             ██"_cp, "             ██"_cp, "             ██"_cp,   "█████████▄   ██"_cp,
    "██  ██  ██   ██"_cp, "██  ██  ██   ██"_cp, "██  ██  ██   ▀████"_cp};
constexpr std::array nanometre = {"█████▄  █████████▄"_cp, "██  ██  ██  ██  ██"_cp,
                                  "██  ██  ██  ██  ██"_cp, "██  ██  ██  ██  ██"_cp};
constexpr std::array titrationDegree = {" ████████"_cp, "█  ██    "_cp, "   ██    "_cp,
                                        "   ██    "_cp, "    ███  "_cp};
constexpr std::array seconds = {"▄█████"_cp, "██    "_cp, "▀████▄"_cp, "    ██"_cp, "█████▀"_cp};

}  // namespace

std::span<const std::string_view> bigGlyphRows(int glyph) {
    if (glyph == LetterEGlyph) {
        return letterE;
    }
    if (glyph < 0 || glyph > 10) {
        return fullGlyphs[0];
    }
    return fullGlyphs[static_cast<std::size_t>(glyph)];
}

std::string_view bigSignRow(int glyph) {
    return glyph == MinusGlyph ? minusRow : blankSignRow;
}

namespace big_symbol {
const BigSymbol P{p}, H{h}, M{m}, V{v}, A{a}, Micro{micro}, S{s}, DegreeC{degreeC}, K{k},
    Percent{percent}, G{g};
const BigSymbol Millilitre{millilitre}, Nanometre{nanometre}, TitrationDegree{titrationDegree},
    Seconds{seconds};
}  // namespace big_symbol

}  // namespace veltrix
