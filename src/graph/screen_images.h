// Rectangles of the graphics screen kept aside and put back, and images pasted where they
// may reach over the screen's edge (a cursor beside a pair far outside the axes).
#pragma once

#include "machine/graphics_adapter.h"
#include "ui/ui.h"

namespace veltrix {

struct SavedRectangle {
    int x = 0;
    int y = 0;
    GraphicsImage image;
};

// The rectangle with the corners given, cut to the screen.
SavedRectangle saveRectangle(Ui& ui, int x1, int y1, int x2, int y2);
void restoreRectangle(Ui& ui, const SavedRectangle& saved);
// Pastes the image into the kept rectangle as it would be pasted on the screen at (x, y),
// so that what is drawn over the rectangle meanwhile survives putting it back.
void pasteIntoSaved(Ui& ui, SavedRectangle& saved, int x, int y, const GraphicsImage& image,
                    PutMode mode);

// Pastes the part of the image that lies on the screen; by exclusive-or a second paste at
// the same place removes it again.
void pasteClipped(Ui& ui, int x, int y, const GraphicsImage& image, PutMode mode);

// Builds a small image at the screen's top-left corner with draw(), which stays inside
// (0, 0)..(drawnRight, bottom), copies (0, 0)..(right, bottom) and leaves the corner as it was.
template <typename Draw>
GraphicsImage imageAtCorner(Ui& ui, int right, int drawnRight, int bottom, Draw draw) {
    GraphicsAdapter& g = ui.machine.graphics();
    const SavedRectangle corner = saveRectangle(ui, 0, 0, drawnRight, bottom);
    g.fillBox(0, 0, drawnRight, bottom, 0);
    draw(g);
    GraphicsImage image = g.getImage(0, 0, right, bottom);
    restoreRectangle(ui, corner);
    return image;
}

}  // namespace veltrix
