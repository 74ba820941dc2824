// The RAM disk that keeps the graphics pages on EGA/VGA displays.
#pragma once

namespace veltrix {

struct Ui;

// Start-up: confirms the RAM-disk drive when the settings name another one than the last
// drive, and ends the program (EndProgram) when it has no room for the page store.
void setupRamDisk(Ui& ui);

}  // namespace veltrix
