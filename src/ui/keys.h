// The toolkit's key readers. Key texts are one character, or "\0" + scan code for an
// extended key. The mouse answers too: a left click is Enter, a right click followed
// within 5 ticks by a left click is Esc.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

inline constexpr char EnterKey = '\r';
inline constexpr char EscKey = '\x1b';

// One poll of keyboard and mouse buttons; "" when nothing happened.
std::string pollKey(Ui& ui);
// Waits for a key or click. An extended key comes back as its scan code alone, with
// extended set; otherwise extended is cleared.
std::string waitKey(Ui& ui, bool& extended);
std::string waitKey(Ui& ui);
// One key without waiting and without the mouse: its last character ("" when none).
// Sets extended for an extended key and leaves it alone otherwise.
std::string readKey(Ui& ui, bool& extended);

}  // namespace veltrix
