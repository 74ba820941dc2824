// "Optionen" of the menu "Sonstiges": monitor, beep, converter port, serial port, printer
// port and Logitech mouse, the window colours of the seven menus, and the question whether
// the settings file is written.
#pragma once

namespace veltrix {

struct Ui;

void optionsDialog(Ui& ui);

}  // namespace veltrix
