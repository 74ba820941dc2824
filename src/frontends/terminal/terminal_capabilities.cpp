#include "frontends/terminal/terminal_capabilities.h"

#include <string_view>

#include "frontends/terminal/tmux_passthrough.h"

namespace veltrix::terminal {

namespace {
constexpr int SynchronizedOutputMode = 2026;
constexpr int PixelMouseMode = 1016;

// DECRQM status 1 (set) or 2 (reset) means the mode is known; 0 and 4 mean it is not.
bool modeKnown(int status) {
    return status == 1 || status == 2;
}
}  // namespace

void TerminalCapabilities::apply(const TerminalReply& reply) {
    switch (reply.kind) {
        case TerminalReply::Kind::KeyboardFlags:
            kittyKeyboard = true;
            break;
        case TerminalReply::Kind::ModeReport:
            if (reply.mode == SynchronizedOutputMode) {
                synchronizedOutput = modeKnown(reply.value);
            } else if (reply.mode == PixelMouseMode) {
                pixelMouse = modeKnown(reply.value);
            }
            break;
        case TerminalReply::Kind::CellSize:
            cellHeight = reply.value;
            cellWidth = reply.width;
            break;
        case TerminalReply::Kind::GraphicsAnswer:
            kittyGraphics = reply.ok;
            break;
        case TerminalReply::Kind::DeviceAttributes:
            answered = true;
            sixel = reply.sixel;
            break;
    }
}

std::string capabilityQueries(bool tmuxPassthrough) {
    constexpr std::string_view graphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    std::string s =
        "\x1b[?u"        // kitty keyboard flags
        "\x1b[?2026$p"   // synchronized output
        "\x1b[?1016$p";  // SGR pixel mouse
    if (tmuxPassthrough) {
        appendTmuxPassthrough(graphicsQuery, s);
    } else {
        s += graphicsQuery;
    }
    s += "\x1b[16t"  // cell size in pixels
         "\x1b[c";   // device attributes
    return s;
}

bool usesPixelMouse(const TerminalCapabilities& caps) {
    return caps.pixelMouse && caps.cellWidth > 0 && caps.cellHeight > 0;
}

bool trueColourFromEnvironment(const char* colorTerm, const char* term) {
    const std::string_view ct = colorTerm != nullptr ? colorTerm : "";
    const std::string_view t = term != nullptr ? term : "";
    return ct == "truecolor" || ct == "24bit" || t.ends_with("-direct");
}

std::string screenModesOn() {
    return "\x1b[?1049h"  // alternate screen
           "\x1b[?25l"    // cursor hidden until the program shows its own
           "\x1b[?7l";    // no autowrap: writing the last column never scrolls
}

std::string inputModesOn(const TerminalCapabilities& caps, bool mouse) {
    std::string s;
    if (caps.kittyKeyboard) {
        s += "\x1b[>" + std::to_string(KittyKeyboardFlags) + "u";
    } else {
        // modifyOtherKeys 2 and Alt sending Esc, with the old setting saved.
        s += "\x1b[>4;2m\x1b[?1036s\x1b[?1036h";
    }
    if (mouse) {
        s += "\x1b[?1002h\x1b[?1006h";  // button-event tracking in SGR form
        if (usesPixelMouse(caps)) {
            s += "\x1b[?1016h";
        }
    }
    return s;
}

std::string modesOff(const TerminalCapabilities& caps, bool mouse) {
    std::string s;
    if (mouse) {
        s += "\x1b[?1016l\x1b[?1006l\x1b[?1002l";
    }
    if (caps.kittyKeyboard) {
        s += "\x1b[<u";  // pop our flags, on the alternate screen where they were pushed
    } else {
        s += "\x1b[>4m\x1b[?1036r";
    }
    s += "\x1b[0m"    // colours
         "\x1b[0 q"   // the terminal's own cursor shape
         "\x1b[?7h"   // autowrap
         "\x1b[?25h"  // cursor
         "\x1b[?1049l";
    return s;
}

}  // namespace veltrix::terminal
