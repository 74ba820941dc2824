// Pairs of a data set as plain vectors, for the smoothing, sorting and spline tests.
#pragma once

#include <vector>

#include "core/app_state.h"

namespace veltrix::testing::pairVectors {

inline void setPairs(DataSet& set, const std::vector<float>& x, const std::vector<float>& y) {
    set.pairCount = static_cast<std::int16_t>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        set.xValues[i + 1] = x[i];
        set.yValues[i + 1] = y[i];
    }
}

inline std::vector<float> xOf(const DataSet& set) {
    return {set.xValues.begin() + 1, set.xValues.begin() + 1 + set.pairCount};
}
inline std::vector<float> yOf(const DataSet& set) {
    return {set.yValues.begin() + 1, set.yValues.begin() + 1 + set.pairCount};
}

}  // namespace veltrix::testing::pairVectors
