// The line input every caller uses: one field edited with editField, confirmed, refused
// or left by Enter, Esc, the caller's exit keys and the mouse, with the key help on F1.
#pragma once

#include <string>
#include <string_view>

namespace veltrix {

struct Ui;

// Edits text in the field of the given length at (row, column). resultKey becomes:
//   "\r"  confirmed by Enter or a left click outside the field (or any confirming exit of
//         a one-cell field),
//   ""    confirmed another way (last cell typed, Left/Right/Backspace out of the field...),
//   "\x1b" Esc or a right-then-left click: text unchanged,
//   one character of exitKeys when the extended key with that scan code ended the field:
//         text unchanged.
// A confirmed text is stored only when it is not empty and every character of it is in
// allowed; otherwise the error sound plays and the field starts over with the old text.
// After a left click outside the field mouseRow/mouseCol hold the clicked cell, else 0.
void inputLine(Ui& ui, std::string& text, int column, int row, int length, std::string_view allowed,
               std::string_view exitKeys, std::string& resultKey);

}  // namespace veltrix
