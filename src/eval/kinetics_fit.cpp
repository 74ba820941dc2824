#include "eval/kinetics_fit.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "eval/least_squares.h"
#include "ui/format_value.h"

namespace veltrix {

namespace {

float comparable(float sum) {
    return std::isfinite(sum) ? sum : std::numeric_limits<float>::infinity();
}

float squared(float d) {
    return d * d;
}

StraightLine fitOver(AppState& app, int n, float (*linearise)(float)) {
    const DataSet& base = app.base();
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        app.workX[at] = base.xValues[at];
        app.workY[at] = linearise(base.yValues[at]);
    }
    return leastSquaresLine(app.workX, app.workY, 1, n);
}

float asMeasured(float c) {
    return c;
}
float logarithm(float c) {
    return std::log(c >= SmallestForLogarithm ? c : SmallestForLogarithm);
}
float reciprocal(float c) {
    return c >= SmallestForReciprocal ? 1.0f / c : ReciprocalBelowGuard;
}

}  // namespace

int chosenOrder(const std::array<float, 3>& errorSum) {
    const float e0 = comparable(errorSum[0]);
    const float e1 = comparable(errorSum[1]);
    const float e2 = comparable(errorSum[2]);
    if (e0 < e1 && e0 < e2) {
        return 1;
    }
    if (e1 < e0 && e1 < e2) {
        return 2;
    }
    return 3;
}

KineticsFit fitKinetics(AppState& app) {
    const DataSet& base = app.base();
    const int n = base.pairCount;
    KineticsFit fit;
    auto& k = fit.k;
    const StraightLine zero = fitOver(app, n, asMeasured);
    k[0] = zero.slope;
    k[3] = zero.intercept;
    const StraightLine first = fitOver(app, n, logarithm);
    k[1] = first.slope;
    k[4] = std::exp(first.intercept);
    const StraightLine second = fitOver(app, n, reciprocal);
    k[2] = second.slope;
    k[5] = 1.0f / second.intercept;

    auto& e = fit.errorSum;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float t = base.xValues[at];
        const float c = base.yValues[at];
        e[0] += squared(k[0] * t + k[3] - c);
        e[1] += squared(std::exp(k[1] * t) * k[4] - c);
        e[2] += squared(k[5] / (k[5] * k[2] * t + 1.0f) - c);
    }

    fit.order = chosenOrder(e);
    const auto slope = k[static_cast<std::size_t>(fit.order - 1)];
    fit.initial = k[static_cast<std::size_t>(fit.order + 2)];
    const float u = fit.initial;
    switch (fit.order) {
        case 1:
            fit.halfLife = std::fabs(u / (2.0f * k[0]));
            break;
        case 2:
            fit.halfLife = std::fabs(std::numbers::ln2_v<float> / k[1]);
            break;
        default:
            fit.halfLife = std::fabs(1.0f / (k[2] * u));
            break;
    }
    fit.halfLifeDefined = slope != 0 && u != 0 && std::isfinite(u) && std::isfinite(fit.halfLife);
    return fit;
}

std::string halfLifeText(const KineticsFit& fit) {
    return fit.halfLifeDefined ? "t =" + formatValue(fit.halfLife, 2) : "t =    -    ";
}

float kineticsCurve(const KineticsFit& fit, float t) {
    const float u = fit.initial;
    switch (fit.order) {
        case 1:
            return u + fit.k[0] * t;
        case 2:
            return std::exp(t * fit.k[1]) * u;
        default:
            return u / (u * t * fit.k[2] + 1.0f);
    }
}

}  // namespace veltrix
