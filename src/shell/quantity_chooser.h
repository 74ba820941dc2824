// "Messgröße" item 5: the quantity of the active data set, which names its extension.
#pragma once

namespace veltrix {

struct Ui;

void chooseQuantity(Ui& ui);

}  // namespace veltrix
