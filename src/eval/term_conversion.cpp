#include "eval/term_conversion.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "core/cp437.h"
#include "core/text_chars.h"
#include "eval/conversion_screen.h"
#include "eval/term_formula_help.h"
#include "eval/term_input.h"
#include "formula/expression_evaluator.h"
#include "formula/term_substitution.h"
#include "machine/graphics_adapter.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr std::string_view ErrorTune = "L24O3ECEC";
constexpr int FrameRow = 22;
constexpr int InputRow = 23;
constexpr int MessageRow = 24;
constexpr int TermColumn = 5;
constexpr int TermLength = 35;

void drawTermFrame(Ui& ui, std::string_view prompt) {
    GraphicsAdapter& g = ui.machine.graphics();
    g.drawText(FrameRow, 1, boxRow("┌"_cp, "─"_cp, 38, "┐"_cp));
    g.drawText(InputRow, 1, boxRow("│"_cp, " ", 35, "│"_cp).insert(1, prompt));
    g.drawText(FrameRow + 2, 1, boxRow("└"_cp, "─"_cp, 38, "┘"_cp));
}

void reportFailure(Ui& ui, std::string_view message) {
    ui.machine.playMusic(ErrorTune);
    ui.machine.graphics().drawText(MessageRow, 3, message);
    ui.machine.screen().setCursor(1, 1);
    waitKey(ui);
}

}  // namespace

TermConversionOutcome convertValuesByTerm(AppState& app, std::string_view term,
                                          TermDirection direction) {
    const std::string_view variable = direction == TermDirection::Y ? "yb" : "xb";
    std::string work(term);
    for (char& c : work) {
        if (c == 'e') {
            c = 'E';
        }
    }
    if (work.find(variable) == std::string::npos) {
        return {TermConversionOutcome::Kind::NoVariable, 0};
    }
    work += '\r';
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    ad.pairCount = bd.pairCount;
    const auto& from = direction == TermDirection::Y ? bd.yValues : bd.xValues;
    auto& to = direction == TermDirection::Y ? ad.yValues : ad.xValues;
    for (int i = 1; i <= bd.pairCount; ++i) {
        std::string text = substituteVariable(work, variable, from[i]);
        double result = 0.0;
        evaluateTerm(text, result);
        if (text.front() == '%' || std::fabs(result) > FLT_MAX) {
            to[i] = 0.0f;
            return {TermConversionOutcome::Kind::Failed, i};
        }
        to[i] = static_cast<float>(result);
    }
    return {};
}

bool convertByTerm(Ui& ui, TermDirection direction, bool formulaHelp) {
    const bool onY = direction == TermDirection::Y;
    drawTermFrame(ui, onY ? "ya=" : "xa=");
    TermInputField field{InputRow, TermColumn, TermLength, textChars, nullptr};
    if (formulaHelp) {
        field.onF5 = showFormulaHelp;
    }
    std::string term = ui.app.lastTerm;
    if (!inputOnGraphics(ui, term, field)) {
        return false;
    }
    ui.app.lastTerm = term;
    GraphicsAdapter& g = ui.machine.graphics();
    g.drawText(InputRow, 2, std::string(37, ' '));
    g.drawText(InputRow, 2, term);

    const TermConversionOutcome outcome = convertValuesByTerm(ui.app, term, direction);
    switch (outcome.kind) {
        case TermConversionOutcome::Kind::NoVariable:
            reportFailure(ui,
                          onY ? "Fehler-Kein yb in der Formel" : "Fehler-Kein xb in der Formel");
            break;
        case TermConversionOutcome::Kind::Failed:
            reportFailure(ui, "Fehler in der Formel bzw. Überlauf"_cp);
            break;
        case TermConversionOutcome::Kind::Converted:
            break;
    }
    return true;
}

}  // namespace veltrix
