#include "eval/result_printer.h"

#include <cstdint>

#include "core/cp437.h"
#include "ui/choice_list.h"
#include "ui/colours.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int ResultPrinter = 1;

}  // namespace

void printResultLines(Ui& ui, const std::vector<std::string>& lines) {
    Machine& m = ui.machine;
    for (const std::string& line : lines) {
        for (const char c : line) {
            m.printerSendChecked(ResultPrinter, static_cast<std::uint8_t>(c));
        }
        m.printerSendChecked(ResultPrinter, '\r');
        m.printerSendChecked(ResultPrinter, '\n');
    }
}

int choosePrintOrBack(Ui& ui, const std::string& title, const std::string& printEntry,
                      int windowColour) {
    const std::vector<std::string> entries = {
        "",
        printEntry,
        std::string("   -  -  Zurück  -  -       "_cp),
    };
    ChoiceList list;
    list.row = 13;
    list.column = 44;
    list.width = 32;
    list.boxLines = 2;
    list.visibleLines = 2;
    list.entryCount = 2;
    list.title = title;
    list.windowColour = windowColour;
    list.entries = entries;
    list.shadow = ShadowBelowAndRight;
    int selection = 2;
    int chosenRow = 0;
    chooseFromList(ui, list, selection, chosenRow);
    return selection;
}

}  // namespace veltrix
