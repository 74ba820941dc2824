// The conversion of the y or x values of the base data set BD by a term the user types,
// into the current data set AD.
#pragma once

#include <string_view>

#include "core/app_state.h"

namespace veltrix {

struct Ui;

enum class TermDirection { Y, X };

struct TermConversionOutcome {
    enum class Kind { Converted, NoVariable, Failed } kind = Kind::Converted;
    int failedPair = 0;  // for Failed: the pair that got 0; the pairs after it are untouched
};

// Every occurrence of "yb" (or "xb") in the term, with each "e" turned into "E" first,
// becomes the value of a pair of BD in its short 32-bit text; the results, rounded to
// 32 bits, become that coordinate of AD. The pair count of AD becomes that of BD unless
// the term holds no variable. A result beyond the 32-bit range fails like an overflow.
TermConversionOutcome convertValuesByTerm(AppState& app, std::string_view term,
                                          TermDirection direction);

// The term input below the instructions of the conversion dialog, the conversion and its
// failure messages with the error tune. F5 shows the formula help when formulaHelp is
// set. False when the input was left with Esc (nothing converted).
bool convertByTerm(Ui& ui, TermDirection direction, bool formulaHelp);

}  // namespace veltrix
