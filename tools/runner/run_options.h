// The command line of the scripted runner.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine.h"

namespace veltrix {

struct RunOptions {
    std::string directory = ".";
    std::string script;  // all --keys and --keys-file texts, one after the other
    DisplayKind display = DisplayKind::Ega;
    bool mouse = true;
    bool screen = false;
    bool attributes = false;
    bool ticks = false;
    std::string stateFile;
    std::vector<std::pair<int, std::string>> pageFiles;
    std::string visibleFile;
    std::vector<std::pair<int, std::string>> printerFiles;
    std::string soundFile;
};

// Throws std::invalid_argument with a message for a bad command line.
RunOptions parseRunOptions(const std::vector<std::string>& args);

}  // namespace veltrix
