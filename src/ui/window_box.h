// Window boxes with a drop shadow, and the patterned desktop behind them.
#pragma once

namespace veltrix {

struct Ui;

enum WindowShadow : int { NoShadow = 0, ShadowBelowAndRight = 1, ShadowRightOnly = 2 };

// A double-line box filled with the attribute. The content area is rows row + 1 ..
// row + height - 2 and columns column + 1 .. column + width - 2. The shadow keeps the
// characters under it and shows them dark grey on black.
void drawWindow(Ui& ui, int column, int row, int width, int height, int attribute, int shadow);

// Paints the desktop background on the rows.
void clearDesktop(Ui& ui, int firstRow, int lastRow);

}  // namespace veltrix
