#include "graph/axes_drawing.h"

#include <string>

#include "graph/graph_layout.h"
#include "graph/graph_text.h"
#include "graph/graphics_screen.h"
#include "graph/plot_primitives.h"
#include "machine/graphics_adapter.h"
#include "ui/format_value.h"

namespace veltrix {

namespace {

using namespace graphLayout;

void drawHeaderTexts(Ui& ui) {
    GraphicsAdapter& g = ui.machine.graphics();
    const auto& labels = ui.app.active().labels;
    g.drawText(1, 10, labels[ExtraText1] + "  -  " + labels[ExtraText2]);
    const std::string titleLine = labels[Title] + " " + labels[Date];
    g.drawText(2, 79 - static_cast<int>(titleLine.size()), titleLine);
}

void drawScaleNumbers(Ui& ui) {
    const AxisState& a = ui.app.active().axis;
    for (int step = 0; step <= divisions; ++step) {
        const float value = static_cast<float>(step) * a.yStep + a.yMin;
        drawTextAt(ui, 8, 167 - divisionHeight * step, formatValue(value, 2));
    }
    for (int step = 0; step <= divisions; step += 2) {
        const float value = static_cast<float>(step) * a.xStep + a.xMin;
        drawTextAt(ui, divisionWidth * step + 62, 177, formatValue(value, 2));
    }
}

// Character p of a label, when the label has one.
std::string charOf(const std::string& label, int p) {
    return static_cast<std::size_t>(p) <= label.size() ? label.substr(p - 1, 1) : std::string();
}

void drawAxisNames(Ui& ui) {
    GraphicsAdapter& g = ui.machine.graphics();
    const auto& labels = ui.app.active().labels;
    g.drawText(24, 22, labels[XName]);
    g.drawText(24, 58, labels[XUnit]);
    // The y name runs down the left edge; on EGA/VGA it starts a row and a column later.
    const int k = ui.app.monitorType == 3 ? 1 : 0;
    for (int p = 1; p <= 11; ++p) {
        g.drawText(p + k, k + 1, charOf(labels[YName], p));
        g.drawText(p + 12, k + 1, charOf(labels[YUnit], p));
    }
}

void drawGridDots(Ui& ui) {
    for (int row = 0; row < divisions; ++row) {
        for (int x = originX; x <= rightX; x += divisionWidth) {
            drawPixel(ui, x, originY - divisionHeight * row);
        }
    }
    for (int x = originX; x <= rightX; x += 10) {
        drawPixel(ui, x, topY);
        drawPixel(ui, x, (topY + originY) / 2);
    }
}

void drawAxisLines(Ui& ui) {
    drawSolidLine(ui, originX, topY, originX, originY);
    for (int p = 0; p <= 50; ++p) {
        const int left = p % 25 == 0 ? 92 : (p % 5 == 0 ? 100 : 105);
        const int y = originY - 3 * p;
        drawSolidLine(ui, left, y, originX - 1, y);
    }
    drawSolidLine(ui, originX, originY, xAxisEndX, originY);
    for (int p = 0; p <= 50; ++p) {
        const int bottom = p % 25 == 0 ? 176 : (p % 5 == 0 ? 174 : 172);
        const int x = originX + 10 * p;
        drawSolidLine(ui, x, bottom, x, originY);
    }
}

}  // namespace

void drawAxes(Ui& ui) {
    setGraphicsScreen(ui);
    drawHeaderTexts(ui);
    drawScaleNumbers(ui);
    drawAxisNames(ui);
    drawGridDots(ui);
    drawAxisLines(ui);
}

}  // namespace veltrix
