// The reaction order of a concentration-time series c(t): straight lines through c, ln c
// and 1/c over t, the squared deviations of each order's curve from the measured values,
// and the half-life of the order that fits best.
#pragma once

#include <array>
#include <string>

#include "core/app_state.h"

namespace veltrix {

// Guard values: below them the logarithm and the reciprocal take a fixed value.
inline constexpr float SmallestForLogarithm = 1e-20f;
inline constexpr float SmallestForReciprocal = 1e-15f;
inline constexpr float ReciprocalBelowGuard = 1e15f;

struct KineticsFit {
    // Slopes k0, k1, k2 in 0..2; initial concentrations of orders 0, 1, 2 in 3..5.
    std::array<float, 6> k{};
    // May be infinite or undefined when a fit is far off; such a sum never wins.
    std::array<float, 3> errorSum{};
    int order = 0;  // 1, 2 or 3 for the orders 0, 1 and 2
    float initial = 0;
    float halfLife = 0;
    // False when the chosen order's slope or initial value is 0 (or out of range).
    bool halfLifeDefined = false;
};

// 1 (order 0) when its sum is strictly below both others, else 2 (order 1) when strictly
// below both, else 3: ties fall to the later order. A sum that is not finite counts as
// larger than any other.
int chosenOrder(const std::array<float, 3>& errorSum);

// The fits over the pairs of the base data set; workX and workY are filled on the way.
// Fewer than two pairs or all t equal raise error 11.
KineticsFit fitKinetics(AppState& app);

// "t =" and the half-life with 2 decimals in 8 characters, or a dash when it has none.
std::string halfLifeText(const KineticsFit& fit);

// The concentration of the chosen order at time t.
float kineticsCurve(const KineticsFit& fit, float t);

}  // namespace veltrix
