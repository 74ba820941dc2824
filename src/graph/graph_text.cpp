/*
 * Draws text at pixel positions: drawTextAt scales logical coordinates and drawIndexText converts
 * 8-pixel rows and columns, and both hand over to pasteText, which fetches each character through
 * glyphImage just before placing it.
 */
#include "graph/graph_text.h"

#include "graph/graph_layout.h"
#include "machine/graphics_adapter.h"

namespace veltrix {

namespace {

GraphicsImage glyphImage(Ui& ui, char ch) {
    GraphicsAdapter& g = ui.machine.graphics();
    g.drawText(1, 1, std::string_view(&ch, 1));
    GraphicsImage image = g.getImage(0, 0, ui.app.charWidth - 1, ui.app.charHeight - 1);
    g.drawText(1, 1, " ");
    return image;
}

void pasteText(Ui& ui, int x, int y, std::string_view text) {
    GraphicsAdapter& g = ui.machine.graphics();
    for (std::size_t i = 0; i < text.size(); ++i) {
        g.putImage(x + static_cast<int>(i) * ui.app.charWidth, y, glyphImage(ui, text[i]),
                   PutMode::ExclusiveOr);
    }
}

}  // namespace

void drawTextAt(Ui& ui, int lx, int ly, std::string_view text) {
    const DevicePoint p = devicePoint(ui.app, lx, ly);
    pasteText(ui, p.x, p.y, text);
}

void drawIndexText(Ui& ui, int row, int column, std::string_view text, int placement) {
    // Row 3 starts at pixel 16, so the text lands at 20, or at 12 with placement 2.
    const int y = (row - 1) * 8 + (placement == 2 ? -4 : 4);
    pasteText(ui, (column - 1) * 8, y, text);
}

}  // namespace veltrix
