// The formula help of the term input (F5): what a term may hold, with an example.
#pragma once

namespace veltrix {

struct Ui;

// Shows the help in a box over the dialog's graphics screen until a key is pressed, then
// puts back what it covered.
void showFormulaHelp(Ui& ui);

}  // namespace veltrix
