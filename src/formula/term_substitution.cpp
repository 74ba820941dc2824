#include "formula/term_substitution.h"

#include "core/number_text.h"

namespace veltrix {

std::string substituteVariable(std::string_view term, std::string_view variable, float value) {
    if (variable.empty()) {
        return std::string(term);
    }
    std::string replacement(1, '(');
    replacement += numberText(value);
    replacement += ')';
    std::string out;
    std::size_t from = 0;
    for (auto at = term.find(variable); at != std::string_view::npos;
         at = term.find(variable, from)) {
        out.append(term.substr(from, at - from));
        out += replacement;
        from = at + variable.size();
    }
    out.append(term.substr(from));
    return out;
}

}  // namespace veltrix
