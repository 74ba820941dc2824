// A headless machine with the shared state and toolkit context for the graph tests, and the
// display metrics the start-up derives for each display type.
#pragma once

#include <memory>

#include "core/app_state.h"
#include "frontends/headless/headless_backend.h"
#include "machine/machine.h"
#include "ui/ui.h"

namespace veltrix::testing {

inline void setDisplayMetrics(AppState& app, int monitorType) {
    app.monitorType = static_cast<std::int16_t>(monitorType);
    const bool cga = monitorType <= 1;
    app.charHeight = cga ? 8 : 14;
    app.textAreaHeight = cga ? 192 : 336;
    app.charWidth = monitorType == 2 ? 9 : 8;
    app.textAreaWidth = monitorType == 2 ? 711 : 632;
    app.pixelScaleX = monitorType == 2 ? 1.125f : 1.0f;
    app.pixelScaleY = cga ? 1.0f : 1.74f;
}

inline void setAxis(AppState& app, float xMin, float xMax, float yMin, float yMax) {
    AxisState& a = app.active().axis;
    a = {xMin, xMax, (xMax - xMin) / 10.0f, yMin, yMax, (yMax - yMin) / 10.0f};
}

}  // namespace veltrix::testing
