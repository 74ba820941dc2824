// Answers of the terminal to the capability queries sent at start-up.
#pragma once

namespace veltrix::terminal {

struct TerminalReply {
    enum class Kind {
        KeyboardFlags,     // CSI ? flags u: the kitty keyboard protocol is there
        ModeReport,        // CSI ? mode ; status $ y
        CellSize,          // CSI 6 ; height ; width t
        GraphicsAnswer,    // APC G ... ; OK ST
        DeviceAttributes,  // CSI ? ... c: the last answer of the batch
    } kind = Kind::DeviceAttributes;
    int mode = 0;
    int value = 0;  // flags, mode status, or cell height in pixels
    int width = 0;  // cell width in pixels
    bool ok = false;
    bool sixel = false;  // device attributes: attribute 4, sixel graphics
};

}  // namespace veltrix::terminal
