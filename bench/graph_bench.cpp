// Speed of a whole coordinate system with 300 points, as "Koordinatens. und Punkte" draws
// it: header texts, scale numbers, names, grid, axes and ticks, then a cross per pair.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/app_state.h"
#include "core/text_helpers.h"
#include "frontends/headless/headless_backend.h"
#include "graph/axes_drawing.h"
#include "graph/axis_mapping.h"
#include "graph/plot_primitives.h"
#include "machine/backend.h"
#include "machine/machine.h"
#include "ui/ui.h"

namespace veltrix {
namespace {

void titration(AppState& app) {
    DataSet& set = app.active();
    auto& l = set.labels;
    l[ExtraText1] = padLabel("Titration");
    l[ExtraText2] = padLabel("HCl/NaOH");
    l[Title] = padLabel("Versuch 1");
    l[Date] = padLabel("01.03.1991");
    l[XName] = padLabel("Volumen");
    l[XUnit] = padLabel("ml");
    l[YName] = padLabel("pH-Wert");
    l[YUnit] = padLabel("pH");
    set.pairCount = MaxPairs;
    for (int i = 1; i <= MaxPairs; ++i) {
        const float v = static_cast<float>(i) / 15.0f;
        set.xValues[static_cast<std::size_t>(i)] = v;
        set.yValues[static_cast<std::size_t>(i)] = 7.0f + 6.0f * std::tanh(3.0f * (v - 10.0f));
    }
    set.axis = {0, 20, axisStep(0, 20), 0, 14, axisStep(0, 14)};
}

void BM_CoordinateSystemWith300Points(benchmark::State& state) {
    HeadlessBackend backend{false};
    MachineConfig config;
    config.display = state.range(0) == 2 ? DisplayKind::Hercules : DisplayKind::Ega;
    config.mouse = false;
    Machine machine(backend, config);
    AppState app;
    initialiseAppState(app, {1, 3, 1991});
    const int type = static_cast<int>(state.range(0));
    app.monitorType = static_cast<std::int16_t>(type);
    app.charWidth = type == 2 ? 9 : 8;
    app.charHeight = type == 1 ? 8 : 14;
    app.pixelScaleX = type == 2 ? 1.125f : 1.0f;
    app.pixelScaleY = type == 1 ? 1.0f : 1.74f;
    titration(app);
    Ui ui(app, machine);
    const DataSet& set = app.active();
    for (auto _ : state) {
        drawAxes(ui);
        for (int i = 1; i <= set.pairCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            drawPointMarker(ui, logicalX(app, set.xValues[at]), logicalY(app, set.yValues[at]));
        }
    }
}
BENCHMARK(BM_CoordinateSystemWith300Points)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrix
