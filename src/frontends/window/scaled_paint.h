// The PC's picture painted into window pixels: each picture pixel a block of whole
// factors, by nearest pixels only, so the picture stays sharp and every window pixel can
// be traced back to one PC pixel.
#pragma once

#include <array>
#include <cstdint>

#include "frontends/window/picture_scale.h"
#include "frontends/window/shown_picture.h"
#include "machine/backend.h"

namespace veltrix::window {

// 32-bit pixels, pitch counted in pixels.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// Paints the part of the picture given, each pixel in its palette entry of colours (already
// in the target's pixel format). Returns the window rectangle painted, clipped to the
// target.
PixelRect paintScaled(const GraphicsFrame& picture, const PixelRect& part,
                      const PictureScale& scale, const std::array<std::uint32_t, 16>& colours,
                      const PixelTarget& target);

}  // namespace veltrix::window
