#include "graph/table_print.h"

#include <cstdint>

#include "core/cp437.h"
#include "core/number_text.h"
#include "core/program_error.h"
#include "core/text_helpers.h"
#include "machine/printer.h"
#include "ui/input_dialog.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int TablePrinter = 1;  // the table always goes to port 1
constexpr int TableMenuSlot = 3;
constexpr int PrinterMessageAttribute = 112;
const std::string Margin(20, ' ');
const std::string Rule(37, '-');

std::string withoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

// A byte the printer did not take stops the printout through the error handler, as a
// failed print does everywhere else.
void sendLine(Machine& m, std::string_view line) {
    for (const char c : line) {
        m.printerSendChecked(TablePrinter, static_cast<std::uint8_t>(c));
    }
    m.printerSendChecked(TablePrinter, '\r');
    m.printerSendChecked(TablePrinter, '\n');
}

}  // namespace

std::string pictureText(double value, std::string_view picture) {
    std::string text = formatUsing(withoutLeadingBlank(numberText(value)), picture);
    if (text.size() > picture.size()) {
        text.insert(0, 1, '%');
    }
    return text;
}

std::vector<std::string> printedTableHead(const DataSet& set) {
    const auto& l = set.labels;
    return {
        "",
        "",
        Margin + Rule,
        Margin + l[Title] + std::string("         │  "_cp) + l[Date],
        Margin + Rule,
        Margin + "Titration von: " + l[ExtraText1],
        Margin + "          mit: " + l[ExtraText2],
        Margin + Rule,
        Margin + std::string("  Nr. │ "_cp) + l[XName] + std::string(" │  "_cp) + l[YName],
        Margin + Rule,
        Margin + std::string("      │ "_cp) + l[XUnit] + std::string(" │  "_cp) + l[YUnit],
        Margin + Rule,
    };
}

std::string printedPairLine(const DataSet& set, int pair) {
    const auto i = static_cast<std::size_t>(pair);
    const std::string bar = std::string(" │ "_cp);
    return Margin + pictureText(pair, "#####") + bar +
           pictureText(static_cast<double>(set.xValues[i]), "#########.###") + bar +
           pictureText(static_cast<double>(set.yValues[i]), "#########.###");
}

void waitForPrinter(Ui& ui, std::string& answer) {
    if (answer != "j" && answer != "J") {
        return;
    }
    AppState& app = ui.app;
    while (ui.machine.printerReady(TablePrinter) == 0) {
        app.messageLines[1] = " Drucker anstellen !!!";
        app.messageLines[2] = " Eine Taste Drücken ! "_cp;
        app.messageLines[3] = " ! Zurück mit [Esc] ! "_cp;
        int attribute = PrinterMessageAttribute;
        std::string key;
        messageBox(ui, 3, key, attribute);
        if (key == std::string(1, EscKey)) {
            answer = std::string(1, EscKey);
            return;
        }
    }
}

void printTable(Ui& ui) {
    AppState& app = ui.app;
    const DataSet& set = app.active();
    if (set.pairCount == 0) {
        noDataMessage(ui);
        return;
    }
    std::string answer = "j";
    std::string resultKey;
    inputDialog(ui, 0, "Ist der Drucker bereit (j/n) ?", answer, 1, "jnJN", "", resultKey,
                app.colourTable[TableMenuSlot]);
    if (resultKey == std::string(1, EscKey) || answer == "n" || answer == "N") {
        return;
    }
    waitForPrinter(ui, answer);
    if (answer == std::string(1, EscKey)) {
        return;
    }
    Machine& m = ui.machine;
    for (const std::string& line : printedTableHead(set)) {
        sendLine(m, line);
    }
    for (int i = 1; i <= set.pairCount; ++i) {
        if (i % 10 == 0) {
            sendLine(m, "");
        }
        sendLine(m, printedPairLine(set, i));
        bool extended = false;
        if (readKey(ui, extended) == std::string(1, EscKey)) {
            return;
        }
    }
}

}  // namespace veltrix
