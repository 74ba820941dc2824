// "Anzeigen/Korrigieren": the pairs of the active data set as a scrolling table in which
// each pair can be corrected or deleted, or a new one inserted before or after it.
#pragma once

namespace veltrix {

struct Ui;

void tableView(Ui& ui);

}  // namespace veltrix
