// The one-line input of the conversion dialog, drawn on its graphics screen in the 8 x 8
// cells of the 40-column grid, with the cell under the cursor shown inverted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace veltrix {

struct Ui;

struct TermInputField {
    int row = 1;
    int column = 1;
    int length = 1;
    std::string_view allowed;
    // Called for F5 while the input runs; F5 does nothing without it.
    std::function<void(Ui&)> onF5;
};

// Edits text in the field, starting with the cursor on its first character and insert
// mode off. The first printable key replaces the offered text. Enter stores the text
// without its trailing blanks and gives true; Esc gives false and leaves text unchanged.
bool inputOnGraphics(Ui& ui, std::string& text, const TermInputField& field);

}  // namespace veltrix
