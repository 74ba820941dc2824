// The conversions of 300 pairs, a full data set: by the help example term with the
// variable in place of its numbers, and by each fixed conversion.
#include <benchmark/benchmark.h>

#include "core/app_state.h"
#include "eval/conversion_formulas.h"
#include "eval/term_conversion.h"

namespace {

veltrix::AppState fullBase() {
    veltrix::AppState app;
    veltrix::DataSet& bd = app.sets[1];
    bd.pairCount = veltrix::MaxPairs;
    for (int i = 1; i <= veltrix::MaxPairs; ++i) {
        bd.xValues[i] = static_cast<float>(i) * 0.1f;
        bd.yValues[i] = static_cast<float>(i) * 0.37f;
    }
    return app;
}

}  // namespace

static void convertThreeHundredPairsByTerm(benchmark::State& state) {
    veltrix::AppState app = fullBase();
    for (auto _ : state) {
        const auto outcome = veltrix::convertValuesByTerm(app, "10*(yb^3+4E-13)/LOG(8)+LN(yb)",
                                                          veltrix::TermDirection::Y);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(app.sets[2].yValues[300]);
    }
}
BENCHMARK(convertThreeHundredPairsByTerm)->Unit(benchmark::kMicrosecond);

// Keys 1..8, one benchmark each.
static void fixedConversionOfThreeHundredPairs(benchmark::State& state) {
    veltrix::AppState app = fullBase();
    const int key = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::int16_t report = veltrix::NothingToReport;
        veltrix::fixedConversion(app, key, 2.0f, 1.0f, report);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(app.sets[2].yValues[300]);
        benchmark::DoNotOptimize(app.sets[2].xValues[300]);
    }
}
BENCHMARK(fixedConversionOfThreeHundredPairs)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

static void slopesOfThreeHundredPairs(benchmark::State& state) {
    veltrix::AppState app = fullBase();
    for (auto _ : state) {
        std::int16_t report = veltrix::NothingToReport;
        veltrix::slopesByDifferences(app, report);
        veltrix::setSlopeLabels(app, false);
        benchmark::DoNotOptimize(app.sets[2].yValues[299]);
    }
}
BENCHMARK(slopesOfThreeHundredPairs)->Unit(benchmark::kMicrosecond);
