// Character sets of the file dialogs.
#pragma once

#include <string_view>

#include "core/cp437.h"

namespace veltrix {

// The characters accepted in free-text fields.
inline constexpr std::string_view textChars =
    "yxcvbnm,.-asdfghjklöäqwertzuiopü+#1234567890ß'<YXCVBNM;:_ASDFGHJKLÖÄQWERTZUIOPÜ*^!§$%&/()=?`>\\ °Ωµ\""_cp;
// The characters of a file name typed when saving.
inline constexpr std::string_view fileNameChars =
    "yxcvbnm-asdfghjklqwertzuiop+1234567890YXCVBNMASDFGHJKLQWERTZUIOP "_cp;

}  // namespace veltrix
