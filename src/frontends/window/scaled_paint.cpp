#include "frontends/window/scaled_paint.h"

#include <algorithm>
#include <cstring>

namespace veltrix::window {

PixelRect paintScaled(const GraphicsFrame& picture, const PixelRect& part,
                      const PictureScale& scale, const std::array<std::uint32_t, 16>& colours,
                      const PixelTarget& target) {
    PixelRect out{scale.left + part.left * scale.factorX, scale.top + part.top * scale.factorY,
                  scale.left + part.right * scale.factorX, scale.top + part.bottom * scale.factorY};
    out.left = std::max(out.left, 0);
    out.top = std::max(out.top, 0);
    out.right = std::min(out.right, target.width);
    out.bottom = std::min(out.bottom, target.height);
    if (out.empty() || picture.pixels.empty()) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(out.right - out.left) * sizeof(std::uint32_t);
    int builtRow = -1;
    std::uint32_t* built = nullptr;
    for (int wy = out.top; wy < out.bottom; ++wy) {
        std::uint32_t* dst =
            target.pixels + static_cast<std::ptrdiff_t>(wy) * target.pitch + out.left;
        const int py = (wy - scale.top) / scale.factorY;
        if (py == builtRow) {
            // The same picture row again: the factor's repeated lines.
            std::memcpy(dst, built, rowBytes);
            continue;
        }
        const std::uint8_t* src =
            picture.pixels.data() +
            static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width);
        for (int wx = out.left; wx < out.right; ++wx) {
            dst[wx - out.left] = colours[src[(wx - scale.left) / scale.factorX] & 0x0F];
        }
        builtRow = py;
        built = dst;
    }
    return out;
}

}  // namespace veltrix::window
