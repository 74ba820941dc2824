// The platform options of the veltrix command line; the program's own settings stay in
// its settings file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontends/terminal/colour_depth.h"
#include "frontends/terminal/picture_method.h"
#include "machine/machine.h"

namespace veltrix::terminal {

struct CommandLine {
    enum class Action { Run, Help, Version, Usage } action = Action::Run;
    MachineConfig config;
    // How the terminal shows graphics pages.
    PictureMethod pictures = PictureMethod::Auto;
    bool tmuxPassthrough = false;
    // The sheet the page-rendering printers (pdf:FILE, print) print on.
    enum class Paper { A4, Letter } paper = Paper::A4;
    std::optional<ColourDepth> colours;  // none: as the terminal tells
    // In a window of its own instead of the terminal.
    bool window = false;
    std::string error;  // for Usage: what was wrong
};

// The arguments after the program name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string helpText();
std::string versionText();
std::string usageText();

}  // namespace veltrix::terminal
