// The two graphics pages of the "Graphik" menu: preparing them at start-up, showing the
// current one, switching to the other and flipping between both.
#pragma once

#include "ui/ui.h"

namespace veltrix {

// Both pages cleared and labelled with their number; page 1 current afterwards.
void initGraphPages(Ui& ui);
void showCurrentPage(Ui& ui);
// The other page becomes current and is shown.
void switchPage(Ui& ui);
// Shows the pages in turn until a key other than "+" or "-" ends it.
void flipPages(Ui& ui);

// The pause between two flips in hundredths of a second: "-" lengthens it by 5 up to 500,
// "+" shortens it by 10 down to 0. Returns false for any other key, which ends the flip.
inline constexpr int FlipPauseStart = 50;
bool adjustFlipPause(int& pauseHundredths, char key);

}  // namespace veltrix
