#include "eval/integral_result.h"

#include <cmath>

#include "core/cp437.h"
#include "core/program_error.h"
#include "eval/overflow_guard.h"
#include "eval/result_printer.h"
#include "ui/colours.h"
#include "ui/format_value.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int Decimals = 4;

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string integralLine(float integral) {
    return "Integral     = " + formatValue(integral, Decimals);
}

}  // namespace

void showIntegralResult(Ui& ui, float integral) {
    Machine& m = ui.machine;
    const DataSet& set = ui.app.active();
    const int w = windowColour(ui);
    const int text = blackOnWindow(ui);
    drawWindow(ui, 4, 4, 42, 7, 16 * w, ShadowBelowAndRight);
    m.printAt(" Ergebnis der Integration ", 5, 7, w);
    m.printAt(integralLine(integral), 7, 6, text);
    m.printAt(integralUnits(set), 8, 20, text);

    const int selection =
        choosePrintOrBack(ui, "      Integration      ", " Integral drucken           ", w);
    if (selection == 1) {
        printResultLines(ui, printedIntegral(set, integral));
        return;
    }
    clearDesktop(ui, 2, 24);
}

float trapezoidIntegral(const DataSet& set, int left, int right) {
    float sum = 0;
    for (int i = left; i < right; ++i) {
        const auto a = static_cast<std::size_t>(i);
        sum += (set.xValues[a + 1] - set.xValues[a]) * (set.yValues[a] + set.yValues[a + 1]) / 2.0f;
    }
    requireFinite({sum});
    return sum;
}

std::string integralUnits(const DataSet& set) {
    return withoutTrailingBlanks(set.labels[YUnit]) + "*" +
           withoutTrailingBlanks(set.labels[XUnit]);
}

std::vector<std::string> printedIntegral(const DataSet& set, float integral) {
    return {
        "",
        "  I n t e g r a t i o n ",
        integralLine(integral) + std::string(12, ' ') + integralUnits(set),
        "",
    };
}

}  // namespace veltrix
