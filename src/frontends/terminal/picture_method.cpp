#include "frontends/terminal/picture_method.h"

#include <array>
#include <utility>

namespace veltrix::terminal {

namespace {

constexpr std::array<std::pair<PictureMethod, std::string_view>, 5> names = {{
    {PictureMethod::Auto, "auto"},
    {PictureMethod::Kitty, "kitty"},
    {PictureMethod::Sixel, "sixel"},
    {PictureMethod::Symbols, "symbols"},
    {PictureMethod::Text, "text"},
}};

}  // namespace

std::optional<PictureMethod> pictureMethodNamed(std::string_view name) {
    for (const auto& [method, text] : names) {
        if (text == name) {
            return method;
        }
    }
    return std::nullopt;
}

std::string_view nameOf(PictureMethod method) {
    for (const auto& [m, text] : names) {
        if (m == method) {
            return text;
        }
    }
    return "auto";
}

PictureChoice choosePictureMethod(PictureMethod asked, const TerminalCapabilities& caps,
                                  const PictureEnvironment& env) {
    PictureChoice choice;
    choice.wrapForTmux = env.inTmux && env.tmuxPassthrough;
    if (asked != PictureMethod::Auto) {
        choice.method = asked;
    } else if (env.inTmux && !env.tmuxPassthrough) {
        choice.method = PictureMethod::Symbols;
    } else if (caps.kittyGraphics) {
        choice.method = PictureMethod::Kitty;
    } else if (caps.sixel) {
        choice.method = PictureMethod::Sixel;
    } else {
        choice.method = PictureMethod::Symbols;
    }
    return choice;
}

}  // namespace veltrix::terminal
