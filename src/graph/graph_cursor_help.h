// What the labelling and the baseline correction tell about their cursor keys: the help
// window before the graph is shown, and the key box that F1 puts over the graph.
#pragma once

#include "ui/ui.h"

namespace veltrix {

enum class GraphCursorHelp { Labelling, Baseline };

// The window with the hints and the six fine-adjustment keys, then " Bitte Drücken Sie
// eine Taste ! " until a key.
void showGraphCursorHelp(Ui& ui, GraphCursorHelp which);

// The six key lines framed over the graph until a key; the picture is put back after.
void showGraphCursorKeyHelp(Ui& ui);

}  // namespace veltrix
