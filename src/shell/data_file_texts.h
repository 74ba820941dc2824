// Character sets of the file dialogs.
#pragma once

#include <string_view>

#include "core/cp437.h"
#include "core/text_chars.h"

namespace veltrix {

// The characters of a file name typed when saving.
inline constexpr std::string_view fileNameChars =
    "yxcvbnm-asdfghjklqwertzuiop+1234567890YXCVBNMASDFGHJKLQWERTZUIOP "_cp;

}  // namespace veltrix
