#include "core/app_state.h"
#include "core/program_error.h"
#include "core/text_helpers.h"

namespace veltrix {

std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) {
        out.append(width - out.size(), ' ');
    }
    return out;
}

std::string padLabel(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(LabelWidth)) {
        throw ProgramError{errors::StringTooLong};
    }
    return padRight(text, LabelWidth);
}

}  // namespace veltrix
