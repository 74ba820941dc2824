// "Version": the program's version number and the date of its last revision.
#pragma once

namespace veltrix {

struct Ui;

void showVersion(Ui& ui);

}  // namespace veltrix
