// The editing core of every input field: a highlighted strip on the text screen that the
// user edits in place until a key or click ends it.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

// Exit codes besides the typed control and character codes and minus a scan code.
inline constexpr int LeftClickOutside = 1000;
inline constexpr int RightClickExit = 1001;
inline constexpr int MiddleClickExit = 1002;

// Edits the field of content.size() cells at (row, column) until an exit:
//   13 Enter, 27 Esc, other control codes as typed, 8 Backspace at the field start,
//   the character code when a character went into the last cell,
//   minus the scan code of an extended key that ends editing,
//   1000/1001/1002 for a left click outside the field, a right or a middle click.
// On return content holds the field's cells, trimmedLength the count up to the last
// non-blank, cursorColumn where the cursor stood; after a click row and column hold the
// clicked cell. Insert mode starts from the cursor shape (a block means insert).
void editField(Ui& ui, std::string& content, int& trimmedLength, int& exitCode, int exitAttribute,
               int editAttribute, int& row, int& column, int& cursorColumn);

}  // namespace veltrix
