// The characters accepted in free-text fields (labels, file extensions, paths), and those
// that end a word for the editors' word-wise cursor moves.
#pragma once

#include <string_view>

#include "core/cp437.h"

namespace veltrix {

inline constexpr std::string_view textChars =
    "yxcvbnm,.-asdfghjklöäqwertzuiopü+#1234567890ß'<YXCVBNM;:_ASDFGHJKLÖÄQWERTZUIOPÜ*^!§$%&/()=?`>\\ °Ωµ\""_cp;

inline constexpr std::string_view wordSeparators = ",;.:!§$%&/()=?<>#^+-*_\\' \""_cp;

}  // namespace veltrix
