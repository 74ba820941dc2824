// The graph world of the evaluation tests: pairs, an axis state, an empty page 1 in the
// store, and pixel counts on the stored page.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "graph/graph_fixture.h"
#include "graph/graph_layout.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"

namespace veltrix::testing {

struct EvalWorld : GraphWorld {
    explicit EvalWorld(int monitorType = 3) : GraphWorld(monitorType) {
        setGraphicsScreen(ui);
        storePage(ui);
        returnToTextScreen(ui);
    }

    void pairs(std::initializer_list<std::pair<float, float>> list) {
        DataSet& set = app.active();
        set.pairCount = 0;
        for (const auto& [x, y] : list) {
            ++set.pairCount;
            set.xValues[static_cast<std::size_t>(set.pairCount)] = x;
            set.yValues[static_cast<std::size_t>(set.pairCount)] = y;
        }
    }

    GraphicsFrame page() { return storedPageImage(ui, app.currentPage); }

    long litPixels() {
        const GraphicsFrame f = page();
        return std::count_if(f.pixels.begin(), f.pixels.end(), [](std::uint8_t p) { return p; });
    }

    bool lit(int lx, int ly) {
        const GraphicsFrame f = page();
        const DevicePoint p = devicePoint(app, lx, ly);
        return f.pixels[static_cast<std::size_t>(p.y * f.width + p.x)] != 0;
    }

    std::string text(int row, int column, int count) const {
        return machine.screen().rowText(row, column, count);
    }
};

}  // namespace veltrix::testing
