// "Umrechnen": the conversion dialog that derives the current data set AD from the base
// data set BD and makes AD the active one.
#pragma once

namespace veltrix {

struct Ui;

void convertData(Ui& ui);

}  // namespace veltrix
