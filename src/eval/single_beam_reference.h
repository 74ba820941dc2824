// "Spektrenreferenz": a spectrum of a single-beam photometer (the current data set AD)
// related to the blank or reference spectrum (the base data set BD), in percent.
#pragma once

#include "core/app_state.h"

namespace veltrix {

struct Ui;

// y of AD := y of AD / y of BD * 100, pair by pair. A pair whose BD value is 0 or lies
// beyond BD's pairs stays as it was; returns how many did. A quotient beyond the 32-bit
// range raises error 6 with AD unchanged.
int referenceSpectrum(AppState& app);

// The menu operation: the conditions, any key, the division and the report of the pairs
// left unchanged.
void spectrumReference(Ui& ui);

}  // namespace veltrix
