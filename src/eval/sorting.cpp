#include "eval/sorting.h"

#include <cmath>
#include <utility>

#include "core/cp437.h"
#include "eval/smoothing_sorting_message.h"
#include "ui/message_box.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr double StepTolerance = 1e-4;

}  // namespace

int shellStartGap(int pairCount) {
    if (pairCount < 2) {
        return 0;
    }
    const int k = static_cast<int>(std::floor(std::log(pairCount / std::log(2.0))));
    return (1 << k) - 1;
}

void sortPairsByX(DataSet& set) {
    auto& x = set.xValues;
    auto& y = set.yValues;
    const int n = set.pairCount;
    for (int gap = shellStartGap(n); gap > 0; gap /= 2) {
        for (int f = 1; f <= n - gap; ++f) {
            for (int j = f; j >= 1; j -= gap) {
                const auto a = static_cast<std::size_t>(j);
                const auto b = static_cast<std::size_t>(j + gap);
                if (!(x[a] > x[b])) {
                    break;
                }
                std::swap(x[a], x[b]);
                std::swap(y[a], y[b]);
            }
        }
    }
}

bool xEquidistant(const DataSet& set) {
    const auto& x = set.xValues;
    if (set.pairCount < 2) {
        return false;
    }
    const double d = static_cast<double>(x[2]) - static_cast<double>(x[1]);
    if (d == 0.0) {
        return false;
    }
    for (int f = 3; f <= set.pairCount; ++f) {
        const auto at = static_cast<std::size_t>(f);
        const double step = static_cast<double>(x[at]) - static_cast<double>(x[at - 1]);
        if (!(std::fabs(step - d) <= StepTolerance * std::fabs(d))) {
            return false;
        }
    }
    return true;
}

int sortByX(Ui& ui, int mode) {
    AppState& app = ui.app;
    if (app.base().pairCount < 5) {
        tooFewDataMessage(ui);
        return mode;
    }
    DataSet& set = app.active();
    sortPairsByX(set);
    const bool equidistant = xEquidistant(set);
    if (mode == sortMode::Menu || !equidistant) {
        app.messageLines[1] = " Daten nach x-Werten (aufsteigend) geordnet! ";
        app.messageLines[2] = equidistant
                                  ? " Daten für Spline geeignet, da äquidistant!  "_cp
                                  : " Daten für Spline ungeeignet, da nicht äquidistant! "_cp;
        app.messageLines[3] = "      !  Bitte Drücken Sie eine Taste !      "_cp;
        smoothingSortingMessage(ui, 3);
    }
    clearDesktop(ui, 2, 25);
    return equidistant ? sortResult::Equidistant : sortResult::NotEquidistant;
}

}  // namespace veltrix
