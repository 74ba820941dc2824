// The runner's key scripts: tokens such as "text", Enter, Alt+D, Click:3,10, Wait:5.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/headless/headless_backend.h"

namespace veltrix {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a script into items; throws ScriptError naming the first bad token.
std::vector<ScriptItem> parseScript(const std::string& script);

// Removes "#" comments to the line end (outside quoted texts), for key files.
std::string stripScriptComments(const std::string& text);

}  // namespace veltrix
