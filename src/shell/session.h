// One run of the program from its entry: the shared state, the toolkit context, the menus
// and the main loop's own state. "Neustart" throws the session away and starts a new one.
#pragma once

#include "core/app_state.h"
#include "machine/machine.h"
#include "ui/menu_table.h"
#include "ui/ui.h"

namespace veltrix {

class Session {
  public:
    explicit Session(Machine& machine);

    // The entry after the shared state is made: start-up, menu table, first pushed key.
    void start();
    // Main-loop passes until EndProgram or RestartProgram is thrown.
    void runMainLoop();

    AppState app;
    Ui ui;
    MenuTable menus;

  private:
    void onePass();

    int menuNo_ = 0;
    int itemNo_ = 0;
};

// The menu table filled with the program's seven menus.
MenuTable buildProgramMenuTable();

}  // namespace veltrix
