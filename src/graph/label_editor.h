// The form in which the label texts of the active data set are entered or corrected:
// title, date, extra texts, names and units, decimals and range bounds.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

inline constexpr int LabelEntryMode = 1;  // any other mode corrects

// colour is the form's window colour, handed back unchanged for the caller to store.
// answer becomes "j" when the form was confirmed, Esc when it was left with Esc.
void labelEditor(Ui& ui, int mode, int& colour, std::string& answer);

// The "Bezeichnungen" item of the "Tabelle" menu: the form in correction mode.
void editLabels(Ui& ui);

}  // namespace veltrix
