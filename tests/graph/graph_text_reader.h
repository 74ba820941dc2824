// Reads text back off a graphics page by comparing each cell-sized block with the glyphs
// of the mode's font, so tests can say what a graph shows in words.
#pragma once

#include <string>

#include "machine/graphics_adapter.h"
#include "machine/machine.h"

namespace veltrix::testing {

// count characters whose glyphs start at device (x, y), charWidth apart; '?' for a block
// that is no glyph.
inline std::string readGraphText(const GraphicsAdapter& page, int x, int y, int count) {
    const ModeLayout& layout = page.layout();
    const int cw = layout.charWidth;
    const int ch = layout.charHeight;
    GraphicsAdapter font(page.display());
    font.setMode(layout.mode);
    std::string out;
    for (int i = 0; i < count; ++i) {
        char found = '?';
        for (int code = 32; code < 256 && found == '?'; ++code) {
            const char c = static_cast<char>(code);
            font.drawText(1, 1, std::string_view(&c, 1), 1);
            bool same = true;
            for (int dy = 0; dy < ch && same; ++dy) {
                for (int dx = 0; dx < cw && same; ++dx) {
                    same = (page.pixel(x + i * cw + dx, y + dy) != 0) == (font.pixel(dx, dy) != 0);
                }
            }
            if (same) {
                found = c;
            }
        }
        out += found;
    }
    return out;
}

}  // namespace veltrix::testing
