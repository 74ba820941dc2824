// "Meßwerte Ordnen ": the pairs of the active data set sorted by increasing x, and whether
// the x values are equidistant, as the spline needs them.
#pragma once

#include "core/app_state.h"
#include "ui/ui.h"

namespace veltrix {

namespace sortMode {
inline constexpr int Menu = 0;    // the result message always
inline constexpr int Silent = 1;  // the message only when the data are not equidistant
}  // namespace sortMode

namespace sortResult {
inline constexpr int Equidistant = 0;
inline constexpr int NotEquidistant = 3;
}  // namespace sortResult

// Sorts the active data set and reports; returns 0 or 3. With fewer than 5 pairs in the
// base data set nothing is sorted, the too-few-data message shows and mode comes back.
int sortByX(Ui& ui, int mode);

// The first gap of the Shell sort: 2^k - 1 with k = floor(ln(n / ln 2)); 0 below 2 pairs.
int shellStartGap(int pairCount);
// Shell sort by x; a pair always moves whole, equal x are never exchanged within a chain.
void sortPairsByX(DataSet& set);
// d = x(2) - x(1) is not 0 and every step equals d within 1e-4 |d|. Single-precision
// decimals such as 0.1, 0.2, 0.3 differ in their last bits and still count.
bool xEquidistant(const DataSet& set);

}  // namespace veltrix
