// A one-field question in a centred box: the prompt, a framed input field, and
// messageLines[0..lineCount - 1] below it.
#pragma once

#include <string>
#include <string_view>

namespace veltrix {

struct Ui;

// Runs inputLine on text in a field of fieldLength cells (see line_input.h for the result
// key) and closes the box. The prompt is black on promptColour; the box takes the window
// colour of the current menu.
void inputDialog(Ui& ui, int lineCount, std::string_view prompt, std::string& text, int fieldLength,
                 std::string_view allowed, std::string_view exitKeys, std::string& resultKey,
                 int promptColour);

}  // namespace veltrix
