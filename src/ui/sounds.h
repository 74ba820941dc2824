// The two sounds of the toolkit.
#pragma once

namespace veltrix {

struct Ui;

// Refused input and guard messages: 60 Hz for 8 ticks, always.
void errorBuzz(Ui& ui);
// Opening boxes and lists: 880 Hz for 1 tick, only when the beep is switched on.
void clickBeep(Ui& ui);

}  // namespace veltrix
