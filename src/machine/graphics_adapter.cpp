#include "machine/graphics_adapter.h"

#include "machine/machine.h"

namespace veltrix {

GraphicsAdapter::GraphicsAdapter(DisplayKind display) : display_(display) {
    frame_.width = 640;
    frame_.height = 350;
    frame_.pixels.assign(640 * 350, 0);
}

const GraphicsFrame& GraphicsAdapter::frame() { return frame_; }

}  // namespace veltrix
