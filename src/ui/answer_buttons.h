// The row of three answer buttons " [ j ] ", " [ n ] " and " [Esc] " that hangs from the
// bottom border of a yes/no window.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

// Buttons on row `row` from column `column`. A non-empty key coming in is taken as the
// first input. key returns "j", "n" or the Esc text.
void answerButtons(Ui& ui, int column, int row, std::string& key);

}  // namespace veltrix
