// The notice shown when the settings file was made for another display than the Hercules
// card the program finds.
#pragma once

namespace veltrix {

struct Ui;

// Call after the settings file was read. On a Hercules display with a file that names
// another monitor: the notice on a cleared screen, a key, and monitorType becomes 2.
void herculesSettingsNotice(Ui& ui);

}  // namespace veltrix
