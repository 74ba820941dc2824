// Speed of the evaluations: the least-squares line over 300 pairs (target: under 5 us),
// and the three kinetics fits with their error sums.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/app_state.h"
#include "eval/kinetics_fit.h"
#include "eval/least_squares.h"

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

}  // namespace
}  // namespace veltrix
