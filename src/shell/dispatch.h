// The dispatch table: which operation runs for a (menu, item) pair.
#pragma once

namespace veltrix {

struct Ui;

// Runs the operation of the menu item. An item without an operation is error 39.
// May change menuNo and itemNo where an operation decides which menu opens next.
void dispatchMenuItem(Ui& ui, int& menuNo, int& itemNo);

// "DatensatzWechseln": the other data set becomes the active one.
void switchDataSet(Ui& ui);

}  // namespace veltrix
