// Speed of the graphics hard copy and of drawing a typical graph.
#include <benchmark/benchmark.h>

#include <cmath>

#include "frontends/headless/headless_backend.h"
#include "machine/backend.h"
#include "machine/graphics_adapter.h"
#include "machine/hard_copy.h"
#include "machine/machine.h"

namespace veltrix {
namespace {

// Axes with their ticks and grid dots, then 300 crosses along a titration-like curve.
void drawGraph(GraphicsAdapter& adapter) {
    const double scaleY = adapter.layout().height / 200.0;
    auto y = [&](int ly) { return static_cast<int>(std::lround(ly * scaleY)); };
    adapter.drawLine(110, y(20), 110, y(170));
    adapter.drawLine(110, y(170), 629, y(170));
    for (int p = 0; p <= 50; ++p) {
        const int x1 = p % 25 == 0 ? 92 : p % 5 == 0 ? 100 : 105;
        adapter.drawLine(x1, y(170 - 3 * p), 109, y(170 - 3 * p));
        const int y2 = p % 25 == 0 ? 176 : p % 5 == 0 ? 174 : 172;
        adapter.drawLine(110 + 10 * p, y(y2), 110 + 10 * p, y(170));
    }
    for (int g = 0; g < 10; ++g) {
        for (int h = 0; h <= 50; h += 5) {
            adapter.setPixel(110 + 10 * h, y(170 - 15 * g));
        }
    }
    for (int i = 0; i < 300; ++i) {
        const int px = 110 + i * 5 / 3;
        const int py = y(170 - static_cast<int>(150.0 / (1.0 + std::exp(-(i - 150) / 20.0))));
        adapter.drawLine(px - 2, py + 1, px + 2, py - 1);
        adapter.drawLine(px + 2, py + 1, px - 2, py - 1);
    }
}

void fillPicture(GraphicsAdapter& adapter) {
    drawGraph(adapter);
    adapter.fillBox(400, 20, 500, 80, 9);
    adapter.drawText(1, 10, "Titration  -  Salzs\x84ure");
}

void BM_EpsonHardCopy(benchmark::State& state) {
    HeadlessBackend backend{false};
    Machine machine(backend, MachineConfig{});  // every port discards, ready
    machine.setScreenMode(static_cast<ScreenMode>(state.range(0)));
    fillPicture(machine.graphics());
    const std::uint64_t before = machine.printerPort(1).bytesSent();
    for (auto _ : state) {
        int printer = 1;
        hardCopy(machine, "", printer, -1);
        benchmark::DoNotOptimize(printer);
    }
    state.counters["bytes"] = static_cast<double>(machine.printerPort(1).bytesSent() - before) /
                              static_cast<double>(state.iterations());
}
BENCHMARK(BM_EpsonHardCopy)
    ->Arg(static_cast<int>(ScreenMode::Cga640x200))
    ->Arg(static_cast<int>(ScreenMode::Ega640x350))
    ->Arg(static_cast<int>(ScreenMode::Hercules720x348))
    ->Unit(benchmark::kMillisecond);

void BM_DrawCrossesAndAxes(benchmark::State& state) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    adapter.setMode(static_cast<ScreenMode>(state.range(0)));
    for (auto _ : state) {
        drawGraph(adapter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawCrossesAndAxes)
    ->Arg(static_cast<int>(ScreenMode::Cga640x200))
    ->Arg(static_cast<int>(ScreenMode::Ega640x350))
    ->Unit(benchmark::kMicrosecond);

// What a frame costs the backend when the visible page changed.
void BM_VisibleFrame(benchmark::State& state) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    adapter.setMode(ScreenMode::Ega640x350);
    fillPicture(adapter);
    for (auto _ : state) {
        adapter.setPixel(0, 0, 1);
        benchmark::DoNotOptimize(adapter.frame().pixels.data());
    }
}
BENCHMARK(BM_VisibleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltrix
