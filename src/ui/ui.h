// The context every screen operation works in: the shared state, the machine, and the
// states of the toolkit's modules (colours, window stack, menu bar, editor).
#pragma once

#include "core/app_state.h"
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
};

}  // namespace veltrix
