// The terminal line discipline switched to raw input for the time of the program.
#pragma once

#include <termios.h>

namespace veltrix::terminal {

class RawMode {
  public:
    // Remembers the settings of the terminal on fd; does not change them yet.
    explicit RawMode(int fd);
    bool valid() const { return valid_; }
    const termios& original() const { return original_; }
    // No echo, no line editing, no signals from keys (the program reads Ctrl+C and Ctrl+Z
    // as keys, which is how they reach it under the kitty keyboard protocol too).
    bool enter();
    void leave();

  private:
    int fd_;
    termios original_{};
    bool valid_ = false;
};

}  // namespace veltrix::terminal
