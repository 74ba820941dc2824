// A conversion by a term evaluates it once per pair, up to 300 times: the help example with
// 300 different numbers put in.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "formula/expression_evaluator.h"

namespace {

std::vector<std::string> helpExampleTerms() {
    std::vector<std::string> terms;
    for (int i = 1; i <= 300; ++i) {
        const std::string n = veltrix::numberText(static_cast<float>(i) * 0.37f);
        terms.push_back("10*(" + n + "^3+4E-13)/LOG(8)+LN(" + n + ")");
    }
    return terms;
}

}  // namespace

static void evaluateThreeHundredTerms(benchmark::State& state) {
    const std::vector<std::string> terms = helpExampleTerms();
    double sum = 0.0;
    for (auto _ : state) {
        for (const std::string& term : terms) {
            std::string text = term;
            double result = 0.0;
            veltrix::evaluateTerm(text, result);
            sum += result;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(evaluateThreeHundredTerms)->Unit(benchmark::kMicrosecond);
