// The message box that smoothing and sorting close with: white on magenta.
#pragma once

namespace veltrix {

struct Ui;

// Shows messageLines[1..lineCount] and waits for a key.
void smoothingSortingMessage(Ui& ui, int lineCount);

}  // namespace veltrix
