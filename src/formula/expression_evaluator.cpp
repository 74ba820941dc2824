#include "formula/expression_evaluator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/number_text.h"
#include "core/program_error.h"
#include "core/text_helpers.h"
#include "formula/term_items.h"
#include "formula/term_passes.h"

namespace veltrix {

namespace {

struct TermConstant {
    std::string_view name;
    std::string_view text;
};

// Looked for before the term is put in upper case, so "e" is only the lower-case letter.
constexpr std::array<TermConstant, 2> termConstants = {{
    {"PI", "3.14159265358979323846"},
    {"e", "2.71828182845904523536"},
}};

TermItems prepareItems(std::string_view text) {
    std::string term(text.substr(0, text.find('\r')));
    removeBlanks(term);
    TermItems items;
    items.reserve(term.size());
    std::size_t i = 0;
    while (i < term.size()) {
        const auto constant =
            std::find_if(termConstants.begin(), termConstants.end(), [&](const TermConstant& c) {
                return term[i] == c.name.front() &&
                       std::string_view(term).substr(i, c.name.size()) == c.name;
            });
        if (constant != termConstants.end()) {
            items.push_back({0, numberValue(constant->text)});
            i += constant->name.size();
            continue;
        }
        char c = term[i++];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        // A zero byte would read as a computed value.
        if (c == 0) {
            throw TermFailure{};
        }
        items.push_back({c, 0.0});
    }
    const auto opening = std::count_if(items.begin(), items.end(),
                                       [](const TermItem& t) { return t.symbol == '('; });
    const auto closing = std::count_if(items.begin(), items.end(),
                                       [](const TermItem& t) { return t.symbol == ')'; });
    if (opening != closing) {
        throw TermFailure{};
    }
    return items;
}

}  // namespace

void evaluateTerm(std::string& text, double& result) {
    try {
        result = evaluateItems(prepareItems(text));
        return;
    } catch (const TermFailure&) {
    } catch (const ProgramError&) {
        // A number too large to read.
    }
    result = 0.0;
    text.insert(0, 1, '%');
}

}  // namespace veltrix
