// The switch between the text screen and the graphics screen of the display type.
#pragma once

#include "machine/graphics_memory_layouts.h"
#include "ui/ui.h"

namespace veltrix {

// The graphics mode of a display type: 3 EGA/VGA, 2 Hercules, every other CGA.
ScreenMode graphicsModeOf(int monitorType);

// Switches into the graphics mode of monitorType, clearing the visible page; on EGA/VGA
// the colours become the active set's drawing and background colours.
void setGraphicsScreen(Ui& ui);
// Copies the whole text screen into screenSave.
void saveTextScreen(Ui& ui);
// Back to the text mode with the saved text screen on it.
void returnToTextScreen(Ui& ui);

}  // namespace veltrix
