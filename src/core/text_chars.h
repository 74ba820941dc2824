// The characters accepted in free-text fields (labels, file extensions, paths).
#pragma once

#include <string_view>

#include "core/cp437.h"

namespace veltrix {

inline constexpr std::string_view textChars =
    "yxcvbnm,.-asdfghjklöäqwertzuiopü+#1234567890ß'<YXCVBNM;:_ASDFGHJKLÖÄQWERTZUIOPÜ*^!§$%&/()=?`>\\ °Ωµ\""_cp;

}  // namespace veltrix
