// The UTF-8 form of every CP437 character as one terminal cell shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/cp437.h"

namespace veltrix::terminal {

struct Glyph {
    char bytes[3]{};
    std::uint8_t size = 0;
    std::string_view view() const { return {bytes, size}; }
};

namespace detail {
constexpr Glyph glyphOf(char32_t cp) {
    // The display shows byte 0 as an empty cell; a terminal must never get a NUL.
    if (cp == 0) {
        cp = U' ';
    }
    Glyph g;
    if (cp < 0x80) {
        g.bytes[0] = static_cast<char>(cp);
        g.size = 1;
    } else if (cp < 0x800) {
        g.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
        g.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
        g.size = 2;
    } else {
        g.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
        g.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        g.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
        g.size = 3;
    }
    return g;
}

constexpr std::array<Glyph, 256> makeGlyphs() {
    std::array<Glyph, 256> table{};
    for (std::size_t i = 0; i < 256; ++i) {
        table[i] = glyphOf(cp437ToUnicodeTable[i]);
    }
    return table;
}
}  // namespace detail

inline constexpr std::array<Glyph, 256> cellGlyphs = detail::makeGlyphs();

}  // namespace veltrix::terminal
