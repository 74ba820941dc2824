// The three help screens: the menu system, input fields and choice lists. Each opens over
// whatever is on the screen, waits for a key or click and leaves the screen as it was.
#pragma once

namespace veltrix {

struct Ui;

void mainMenuHelp(Ui& ui);
void inputHelp(Ui& ui);
void choiceHelp(Ui& ui);

}  // namespace veltrix
