// tmux keeps escape sequences it does not know to itself; wrapped like this it hands them
// on to the terminal it runs in (with "set -g allow-passthrough on", tmux 3.3 and later).
#pragma once

#include <string>
#include <string_view>

namespace veltrix::terminal {

inline void appendTmuxPassthrough(std::string_view sequence, std::string& out) {
    out += "\x1bPtmux;";
    for (const char c : sequence) {
        if (c == '\x1b') {
            out += '\x1b';  // every Esc inside is doubled
        }
        out += c;
    }
    out += "\x1b\\";
}

}  // namespace veltrix::terminal
