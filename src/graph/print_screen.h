// "PrintScreen": a hard copy of the current page on the configured printer.
#pragma once

#include "ui/ui.h"

namespace veltrix {

// The resolution text of the settings' printer option: " 75", "150", "300" for a laser
// printer, empty for a dot-matrix printer.
const char* hardCopyResolution(int printerOption2);

void printScreen(Ui& ui);

}  // namespace veltrix
