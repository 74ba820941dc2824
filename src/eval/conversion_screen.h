// The screens of the conversion dialog on the 320 x 200 graphics screen: its 40 x 25 text
// cells of 8 x 8 pixels, formulas with index letters set half a cell lower or higher.
#pragma once

#include <string>
#include <string_view>

namespace veltrix {

struct Ui;

// The sign delta as a small triangle in text cell (row, column).
void drawDeltaSign(Ui& ui, int row, int column);

// One row of a single-line box: the left character, count fill characters, the right one.
std::string boxRow(std::string_view left, std::string_view fill, int count, std::string_view right);

// Text in the 40-column grid, in the drawing colour.
void printOnDialog(Ui& ui, int row, int column, std::string_view text);

// The choice of conversions: formulas, frame, separators and the emphasised keys.
void drawConversionChoices(Ui& ui);

// The formula and the prompts of the linear conversion (key 1 for y, 5 for x).
void drawLinearPrompt(Ui& ui, bool onY);

// The question for the slope method.
void drawSlopeMethodQuestion(Ui& ui);

// The instructions of a conversion by a term (key a for y, b for x).
void drawTermInstructions(Ui& ui, bool onY);

}  // namespace veltrix
