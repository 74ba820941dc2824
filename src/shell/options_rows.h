// The six option rows of the options dialog: their captions, screen rows and choice texts,
// and how a choice is read from and written back to the settings.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/app_state.h"

namespace veltrix {

inline constexpr int OptionRowCount = 6;
// The current row of the dialog is 1..6 for the option rows, this for the colour panel.
inline constexpr int ColourPanelRow = 7;
inline constexpr int MenuColourRows = 7;

struct OptionRow {
    std::string_view caption;
    int screenRow;
    std::array<std::string_view, 3> choices;  // CP437
    int choiceCount;
};

// Rows 1..6 at index 0..5.
const std::array<OptionRow, OptionRowCount>& optionRows();

// The choice of a row (1..6) the settings hold: 1..choiceCount, or 0 when the stored value
// matches none of the choices.
int optionChoiceOf(const AppState& app, int row);
// Stores a choice into the settings. Choice 0 leaves the stored value as it is, so a value
// the dialog cannot show survives confirming it.
void applyOptionChoice(AppState& app, int row, int choice);

// The choice after Right: the next one, after the last (or from none) the first.
int nextOptionChoice(int row, int choice);
// The menu colour after Right: 1..6 in turn; a stored colour beyond that goes up by one,
// but never past the last colour an attribute can hold.
std::int16_t nextMenuColour(std::int16_t colour);

}  // namespace veltrix
