// "Werte in Großanzeige": the pairs of the active data set one at a time in large block
// digits, the way a measuring instrument shows them.
#pragma once

#include "graph/big_display_layout.h"

namespace veltrix {

struct Ui;

// What the display takes from the labels when it starts.
struct BigDisplaySettings {
    int xDecimals = 0;
    int yDecimals = 0;
    XUnitMark xMark = XUnitMark::None;
    float yRange = 0;
    bool mass = false;  // the quantity "Masse" shows seven characters of y
};

BigDisplaySettings bigDisplaySettings(const DataSet& set);

// The menu operation: steps through the pairs with the arrows or the mouse until Esc.
void bigDisplay(Ui& ui);

// One glyph at text rows row .. row + 6 from the column.
void bigGlyph(Ui& ui, int glyph, int row, int column);
// Frame, unit symbols and decimal marks, drawn once per display.
void drawBigFrame(Ui& ui, const BigDisplaySettings& settings);
// The y value with its sign.
void drawBigValue(Ui& ui, const BigDisplaySettings& settings, int row, float value);
// The x value, without sign, in the upper half.
void drawBigXValue(Ui& ui, const BigDisplaySettings& settings, float value);
void drawValueBar(Ui& ui, float value, float range);

}  // namespace veltrix
