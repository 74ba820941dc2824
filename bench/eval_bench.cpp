// Speed of the evaluations: the least-squares line over 300 pairs (target: under 5 us),
// the three kinetics fits with their error sums, and the whole kinetics evaluation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/app_state.h"
#include "eval/kinetics_automatic.h"
#include "eval/kinetics_fit.h"
#include "eval/least_squares.h"
#include "frontends/headless/headless_backend.h"
#include "machine/machine.h"
#include "ui/ui.h"

namespace veltrix {
namespace {

// A first-order decay over 300 pairs, t in seconds.
void decay(AppState& app) {
    DataSet& set = app.base();
    set.pairCount = MaxPairs;
    for (int i = 1; i <= MaxPairs; ++i) {
        const auto t = static_cast<float>(10 * (i - 1));
        set.xValues[static_cast<std::size_t>(i)] = t;
        set.yValues[static_cast<std::size_t>(i)] = 0.8f * std::exp(-3.5e-3f * t) + 0.001f;
    }
}

void BM_FitStraightLine300(benchmark::State& state) {
    AppState app;
    decay(app);
    app.workX = app.base().xValues;
    app.workY = app.base().yValues;
    for (auto _ : state) {
        StraightLine line = leastSquaresLine(app.workX, app.workY, 1, MaxPairs);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_FitStraightLine300);

void BM_KineticsFits300(benchmark::State& state) {
    AppState app;
    decay(app);
    for (auto _ : state) {
        KineticsFit fit = fitKinetics(app);
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_KineticsFits300);

// The whole "Automatik für Kinetik" over 300 pairs on the headless machine, the two waits
// answered by scripted keys: coordinate system, points, fits, curve, half-life, overview
// (target: under 3 ms).
void BM_KineticsAutomatic300(benchmark::State& state) {
    HeadlessBackend backend{false};
    MachineConfig config;
    const int type = static_cast<int>(state.range(0));
    config.display =
        type == 2 ? DisplayKind::Hercules : (type == 3 ? DisplayKind::Ega : DisplayKind::Cga);
    config.mouse = false;
    // The EGA/VGA page store lives on the RAM disk: a tmpfs, as $XDG_RUNTIME_DIR is in a
    // desktop session (the fallback /tmp may be a disk).
    const std::filesystem::path ramDisk =
        std::filesystem::path("/dev/shm") / ("veltrix_bench_" + std::to_string(::getpid()));
    if (std::filesystem::is_directory("/dev/shm")) {
        std::filesystem::create_directories(ramDisk);
        config.ramDiskDirectory = ramDisk.string();
    }
    Machine machine(backend, config);
    AppState app;
    initialiseAppState(app, {1, 3, 1991});
    app.monitorType = static_cast<std::int16_t>(type);
    app.charWidth = type == 2 ? 9 : 8;
    app.charHeight = type == 1 ? 8 : 14;
    app.pixelScaleX = type == 2 ? 1.125f : 1.0f;
    app.pixelScaleY = type == 1 ? 1.0f : 1.74f;
    app.pageBuffer[1].assign(type == 2 ? 16001 : 8001, 0);
    app.pageBuffer[2].assign(type == 2 ? 16001 : 8001, 0);
    Ui ui(app, machine);
    for (auto _ : state) {
        state.PauseTiming();
        decay(app);
        backend.addKeys("  ");
        state.ResumeTiming();
        kineticsAutomatic(ui);
    }
    std::error_code ignored;
    std::filesystem::remove_all(ramDisk, ignored);
}
BENCHMARK(BM_KineticsAutomatic300)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltrix
