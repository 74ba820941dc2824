// "Tabelle drucken": the value table with its headings on the printer of port 1, and the
// printer-ready check the result printouts share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"

namespace veltrix {

struct Ui;

// A value in a numeric picture ("#####", "#########.###"): rounded to its decimals and
// right-aligned; a value too wide is printed in full after a "%".
std::string pictureText(double value, std::string_view picture);

// The heading lines, from the two empty lines to the rule under the units.
std::vector<std::string> printedTableHead(const DataSet& set);
// The line of one pair (without the empty line before every tenth pair).
std::string printedPairLine(const DataSet& set, int pair);

// Called with the answer of "is the printer ready": "j"/"J" waits until printer 1 is
// ready, asking the user to switch it on; answer becomes Esc when the user gives up.
// Any other answer comes back unchanged.
void waitForPrinter(Ui& ui, std::string& answer);

void printTable(Ui& ui);

}  // namespace veltrix
