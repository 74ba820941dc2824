#include "eval/result_printer.h"

#include <cstdint>

#include "ui/ui.h"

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

}  // namespace veltrix
