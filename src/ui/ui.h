// The context every screen operation works in: the shared state, the machine, and the
// states of the toolkit's modules (colours, window stack, menu bar, editor).
#pragma once

#include "core/app_state.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"
#include "ui/colours.h"
#include "ui/menu_bar.h"
#include "ui/pull_down.h"
#include "ui/window_stack.h"

namespace veltrix {

struct Ui {
    Ui(AppState& appState, Machine& pc) : app(appState), machine(pc) {}

    AppState& app;
    Machine& machine;
    // Module states are added below by their modules.
    ColourScheme colours;
    WindowStack windows;
    MenuBarState menuBarState;
    PullDownState pullDownState;
    // The cursor images of the graph operations, built on the graphics page when needed,
    // and whether the labelling cursor has stopped blinking (after the first key of the run).
    GraphicsImage arrowMarker;
    GraphicsImage cellCursor;
    bool cursorBlinkDone = false;
};

}  // namespace veltrix
