#include "machine/graphics_font.h"

namespace veltrix {

bool GraphicsFont::dot(std::uint8_t ch, int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    if (x == 8) {
        if (ch < 0xC0 || ch > 0xDF) {
            return false;
        }
        x = 7;
    }
    return (rows[ch * height + y] >> (7 - x)) & 1;
}

}  // namespace veltrix
