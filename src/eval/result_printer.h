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

// The choice beside a result window: the print entry or "Zurück" (preselected), at row 13,
// column 44 in the window colour. Returns the chosen entry (1 print, 2 back).
int choosePrintOrBack(Ui& ui, const std::string& title, const std::string& printEntry,
                      int windowColour);

}  // namespace veltrix
