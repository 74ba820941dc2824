#include "eval/regression_result.h"

#include "core/cp437.h"
#include "eval/result_printer.h"
#include "ui/colours.h"
#include "ui/format_value.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int Decimals = 4;
const std::string NumberGap(12, ' ');

std::string slopeText(const StraightLine& line) {
    return "Steigung    = " + formatValue(line.slope, Decimals);
}
std::string interceptText(const StraightLine& line) {
    return "y-Abschnitt = " + formatValue(line.intercept, Decimals);
}

}  // namespace

std::string correlationText(const StraightLine& line) {
    return line.correlationDefined ? formatValue(line.correlation, Decimals) : "       -";
}

std::vector<std::string> printedRegressionLines(const DataSet& set, const StraightLine& line) {
    const auto& l = set.labels;
    return {
        "",
        "  R e g r e s s i o n ",
        slopeText(line) + NumberGap + l[YName] + "/" + l[XName],
        "",
        interceptText(line) + NumberGap + l[YName],
        "",
        "Korrelation = " + correlationText(line),
        "",
    };
}

void showRegressionResult(Ui& ui, const StraightLine& line) {
    Machine& m = ui.machine;
    const DataSet& set = ui.app.active();
    const int w = windowColour(ui);
    const int text = blackOnWindow(ui);
    drawWindow(ui, 4, 4, 42, 11, 16 * w, ShadowBelowAndRight);
    m.printAt("   Ergebnis der Ausgleichsrechnung   ", 5, 7, w);
    m.printAt(slopeText(line), 7, 6, text);
    m.printAt(set.labels[YName] + "/" + set.labels[XName], 8, 20, text);
    m.printAt(interceptText(line), 10, 6, text);
    m.printAt(set.labels[YName], 11, 20, text);
    m.printAt("Korrelation = " + correlationText(line), 13, 6, text);

    const int selection =
        choosePrintOrBack(ui, "   Ausgleichsrechnung  ", " Ausgleichsrechnung drucken ", w);
    if (selection == 1) {
        printResultLines(ui, printedRegressionLines(set, line));
        return;
    }
    clearDesktop(ui, 2, 24);
}

}  // namespace veltrix
