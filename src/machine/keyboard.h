// The type-ahead queue of 15 keys and the Alt shift state.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace veltrix {

inline constexpr std::size_t KeyQueueSize = 15;

// Key texts: one character, or "\0" + scan code for an extended key.
std::string extendedKey(int scanCode);

namespace scan {
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                     F9 = 67, F10 = 68;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                     PgDn = 81, Ins = 82, Del = 83;
inline constexpr int CtrlLeft = 115, CtrlRight = 116, CtrlPgDn = 118, CtrlPgUp = 132;
// Scan code of Alt plus a letter or digit; 0 when there is none.
int altScanCode(char letterOrDigit);
// The letter or digit of an Alt scan code; 0 when it is not one.
char altLetter(int scanCode);
}  // namespace scan

class KeyboardQueue {
  public:
    // Adds a typed key; a full queue drops it (the PC beeped).
    bool push(std::string key);
    // The next key or "" when none is waiting.
    std::string pop();
    int waiting() const { return static_cast<int>(keys_.size()); }
    void clear() { keys_.clear(); }
    // Replaces the queue with the keys of the text ("\0" + byte is an extended key).
    void stuff(std::string_view text);

    bool altDown = false;
    // Alt went down since the Alt state was last asked for: a tap between two polls is
    // still seen once, as a program polling on the real machine would see it.
    bool altPressed = false;

  private:
    std::deque<std::string> keys_;
};

}  // namespace veltrix
