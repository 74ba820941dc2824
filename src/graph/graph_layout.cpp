#include "graph/graph_layout.h"

#include "core/real_conversions.h"

namespace veltrix {

DevicePoint devicePoint(const AppState& app, int lx, int ly) {
    // The product is taken in single precision, as the scale factors are stored.
    const float x = static_cast<float>(lx) * app.pixelScaleX;
    const float y = static_cast<float>(ly) * app.pixelScaleY;
    return {static_cast<int>(roundHalfEven(x)), static_cast<int>(roundHalfEven(y))};
}

}  // namespace veltrix
