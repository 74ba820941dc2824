// Speed of one value-cursor step on EGA/VGA, as a key moves the arrow to the next pair:
// the arrow removed, pasted at the new pair, the read-out rewritten. Target: under 50 us.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/app_state.h"
#include "frontends/headless/headless_backend.h"
#include "graph/axis_mapping.h"
#include "graph/graphics_screen.h"
#include "graph/value_cursor.h"
#include "graph/value_cursor_steps.h"
#include "machine/machine.h"
#include "ui/ui.h"

namespace veltrix {
namespace {

void BM_ValueCursorStepEga(benchmark::State& state) {
    HeadlessBackend backend{false};
    MachineConfig config;
    config.mouse = false;
    Machine machine(backend, config);
    AppState app;
    initialiseAppState(app, {1, 3, 1991});
    DataSet& set = app.active();
    set.pairCount = 60;
    for (int i = 1; i <= set.pairCount; ++i) {
        const float v = static_cast<float>(i) / 3.0f;
        set.xValues[static_cast<std::size_t>(i)] = v;
        set.yValues[static_cast<std::size_t>(i)] = 7.0f + 6.0f * std::tanh(3.0f * (v - 10.0f));
    }
    set.axis = {0, 20, axisStep(0, 20), 0, 14, axisStep(0, 14)};
    Ui ui(app, machine);
    setGraphicsScreen(ui);
    prepareArrowMarker(ui);
    ValueCursor cursor;
    for (auto _ : state) {
        cursor.p = cursor.p % set.pairCount + 1;
        moveArrow(ui, cursor);
        showCursorReadout(ui, cursor);
    }
    benchmark::DoNotOptimize(machine.graphics().pixel(0, 0));
}
BENCHMARK(BM_ValueCursorStepEga)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltrix
