#include "frontends/terminal/raw_mode.h"

namespace veltrix::terminal {

RawMode::RawMode(int fd) : fd_(fd) {
    valid_ = tcgetattr(fd_, &original_) == 0;
}

bool RawMode::enter() {
    if (!valid_) {
        return false;
    }
    termios raw = original_;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(fd_, TCSANOW, &raw) == 0;
}

void RawMode::leave() {
    if (valid_) {
        tcsetattr(fd_, TCSANOW, &original_);
    }
}

}  // namespace veltrix::terminal
