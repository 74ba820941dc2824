// How graphics pages reach the terminal, chosen once from the start-up answers.
#pragma once

#include <optional>
#include <string_view>

#include "frontends/terminal/terminal_capabilities.h"

namespace veltrix::terminal {

enum class PictureMethod { Auto, Kitty, Sixel, Symbols, Text };

std::optional<PictureMethod> pictureMethodNamed(std::string_view name);
std::string_view nameOf(PictureMethod method);

struct PictureEnvironment {
    bool inTmux = false;           // $TMUX is set
    bool tmuxPassthrough = false;  // the user allowed wrapping images for tmux
};

struct PictureChoice {
    PictureMethod method = PictureMethod::Symbols;
    // Kitty sequences go through tmux wrapped; sixel needs no wrapping, as tmux answers
    // the device attributes itself and only claims sixel when it draws them.
    bool wrapForTmux = false;
};

// A method the user asked for is taken as it is; otherwise kitty graphics, then sixel,
// then Unicode symbols. Inside tmux images stay off unless passthrough is allowed.
PictureChoice choosePictureMethod(PictureMethod asked, const TerminalCapabilities& caps,
                                  const PictureEnvironment& env);

}  // namespace veltrix::terminal
