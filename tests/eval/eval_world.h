// The graph world of the evaluation tests: pairs, an axis state, an empty page 1 in the
// store, and pixel counts on the stored page.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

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

    // The value cursor's keys: the arrows move by one pair.
    void right(int times = 1) {
        for (int i = 0; i < times; ++i) {
            addExtendedKey(backend, 77);
        }
    }
    void left(int times = 1) {
        for (int i = 0; i < times; ++i) {
            addExtendedKey(backend, 75);
        }
    }
    void keys(std::string_view text) { backend.addKeys(text); }

    // Printer 1 into a file of the world; printed() returns what reached it.
    void printerFile() {
        machine.printerPort(1) = PrinterPort(
            PrinterDestination{PrinterDestination::Kind::File, (dir / "lpt1.prn").string()});
    }
    std::string printed() {
        machine.printerPort(1).flush();
        return readHostFile(dir / "lpt1.prn");
    }

    GraphicsFrame page() { return storedPageImage(ui, app.currentPage); }

    long litPixels() {
        const GraphicsFrame f = page();
        return std::count_if(f.pixels.begin(), f.pixels.end(), [](std::uint8_t p) { return p; });
    }

    // Lit pixels of a device column or row, bounds included.
    int litInColumn(int x, int fromY, int toY) {
        const GraphicsFrame f = page();
        int n = 0;
        for (int y = fromY; y <= toY; ++y) {
            n += f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0 ? 1 : 0;
        }
        return n;
    }
    int litInRow(int y, int fromX, int toX) {
        const GraphicsFrame f = page();
        int n = 0;
        for (int x = fromX; x <= toX; ++x) {
            n += f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0 ? 1 : 0;
        }
        return n;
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
