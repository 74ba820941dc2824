// The printed results of the evaluations: lines of text on the printer of port 1, the
// printer the table printout and the printer-ready question use.
#pragma once

#include <string>
#include <vector>

namespace veltrix {

struct Ui;

// Each line ends with CR LF. A byte the printer refuses stops the printout through the
// error handler with the printer's error number.
void printResultLines(Ui& ui, const std::vector<std::string>& lines);

}  // namespace veltrix
