// "per Hand Eingeben": the labels, then pair after pair typed into the active data set,
// replacing its pairs.
#pragma once

namespace veltrix {

struct Ui;

void manualEntry(Ui& ui);

}  // namespace veltrix
