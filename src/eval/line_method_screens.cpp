#include "eval/line_method_screens.h"

#include <array>
#include <string_view>

#include "core/cp437.h"
#include "core/number_text.h"
#include "eval/result_printer.h"
#include "graph/table_print.h"
#include "ui/colours.h"
#include "ui/format_value.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

constexpr std::array<std::string_view, 10> ExplanationLines = {
    "Diese Methode der Wendepunktsbestimmung ist der gebräuchlichen"_cp,
    "'ZuFuß - Methode' nachempfunden. Der Bereich, in dem der Wende-"_cp,
    "punkt bestimmt werden soll wird in drei Zonen aufgeteilt:",
    "Vorperiode ,Hauptperiode und Nachperiode. In jede Perioden wird",
    "eine Ausgleichsgerade gelegt und die x-Achsenabschnitte der",
    "der Ausgleichgeraden gemittelt.",
    "In diesem Programm werden angefangen mit der Vorperiode jeweils",
    "der linke bzw. rechte Rand eines Bereiches  mit einem Pfeil an-",
    "gesteuert und mit 'ENTER`festgelegt. Den Rest übernimmt der "_cp,
    "Computer! ",
};

constexpr int ExplanationColumn = 8, ExplanationRow = 3;
constexpr int ExplanationWidth = 67, ExplanationHeight = 16;
constexpr int MonochromeKeyBox = 7;

// The point's coordinates as the window and the printout show them.
std::string pointNumbers(const ResultPoint& point) {
    return " " + formatValue(point.x, 3) + "   " + " " + formatValue(point.y, 3);
}

}  // namespace

void showLineMethodExplanation(Ui& ui) {
    Machine& m = ui.machine;
    pushWindow(ui, ExplanationColumn, ExplanationRow, ExplanationWidth + 2, ExplanationHeight + 1);
    drawWindow(ui, ExplanationColumn, ExplanationRow, ExplanationWidth, ExplanationHeight,
               16 * windowColour(ui), ShadowBelowAndRight);
    m.printAt(" Halbautomatische Bestimmung der Wendepunkte ", 4, 22, whiteOnWindow(ui));
    const int text = blackOnWindow(ui);
    m.printAt(std::string("╟"_cp) + std::string(65, '\xC4') + std::string("╢"_cp), 5, 8, text);
    int row = 6;
    for (const std::string_view line : ExplanationLines) {
        m.printAt(line, row++, 10, text);
    }
    m.printAt("     Vergessen Sie nicht, den Graphen vorher zu zeichnen !     ", 17, 10, text);
    ui.app.messageLines[1] = " Bitte Drücken Sie eine Taste ! "_cp;
    int attribute = ui.app.monochrome == 1 ? MonochromeKeyBox : 16 * windowColour(ui);
    std::string key;
    messageBox(ui, 1, key, attribute);
    popWindow(ui, ExplanationColumn, ExplanationRow, ExplanationWidth + 2, ExplanationHeight + 1);
}

std::string resultPointName(int lineCount) {
    return lineCount == 2 ? "Schnittpunkt" : "  Wendepunkt";
}

std::string resultStatusLine(const DataSet& set, const ResultPoint& point) {
    // Numbers written as items are followed by one blank.
    return "Wendepunktkoordinaten: " + set.labels[XName] + " = " + numberText(point.x) + " " + " " +
           set.labels[XUnit] + "  -  pH=" + numberText(point.y) + " ";
}

std::vector<std::string> printedResultPoint(const DataSet& set, const ResultPoint& point,
                                            int lineCount) {
    const std::string margin(13, ' ');
    return {
        "",
        margin + "Koordinaten des " + resultPointName(lineCount) + "es:",
        margin + set.labels[XName] + "    " + set.labels[YName],
        margin + pointNumbers(point),
    };
}

void showResultPoint(Ui& ui, const ResultPoint& point, int lineCount) {
    Machine& m = ui.machine;
    const DataSet& set = ui.app.active();
    const std::string name = resultPointName(lineCount);
    const int w = windowColour(ui);
    const int text = blackOnWindow(ui);
    drawWindow(ui, 4, 4, 32, 6, 16 * w, ShadowBelowAndRight);
    m.printAt("Koordinaten des " + name + ":", 5, 6, text);
    m.printAt(set.labels[XName] + "    " + set.labels[YName], 7, 6, text);
    m.printAt(pointNumbers(point), 8, 6, text);

    const std::string title = "  Ausgabe des " + name + "es ";
    for (;;) {
        const int selection = choosePrintOrBack(ui, title, "  " + name + "Drucken      ", w);
        if (selection != 1) {
            break;
        }
        std::string answer = "j";
        waitForPrinter(ui, answer);
        if (answer != std::string(1, EscKey)) {
            printResultLines(ui, printedResultPoint(set, point, lineCount));
        }
    }
    clearDesktop(ui, 2, 24);
}

}  // namespace veltrix
