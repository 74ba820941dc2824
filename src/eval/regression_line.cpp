#include "eval/regression_line.h"

#include "eval/least_squares.h"
#include "eval/point_style_scope.h"
#include "graph/axis_mapping.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph/plot_primitives.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int LeastPairs = 3;
constexpr int Dots = 100;

}  // namespace

void drawRegressionLine(Ui& ui) {
    AppState& app = ui.app;
    DataSet& set = app.active();
    const int n = set.pairCount;
    if (n < LeastPairs) {
        tooFewDataMessage(ui);
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        app.workX[at] = set.xValues[at];
        app.workY[at] = set.yValues[at];
    }
    float slope = 0;
    float intercept = 0;
    fitStraightLine(ui, fitMode::ShowResult, 1, n, slope, intercept);

    saveTextScreen(ui);
    restorePage(ui);
    {
        const DotStyleScope dots(set);
        const AxisState& a = set.axis;
        // The dots span the ten x divisions; those outside the plot rectangle are left out.
        for (int d = 1; d <= Dots; ++d) {
            const float x = static_cast<float>(d) * a.xStep / 10.0f + a.xMin;
            const float y = slope * x + intercept;
            if (x >= a.xMin && x <= a.xMax && y >= a.yMin && y <= a.yMax) {
                drawPointMarker(ui, logicalX(app, x), logicalY(app, y));
            }
        }
    }
    storePage(ui);
    waitForKeyOnGraph(ui);
    returnToTextScreen(ui);
}

}  // namespace veltrix
