// One run of the program from its entry: the shared state, the toolkit context and the
// main loop's own state. "Neustart" throws the session away and starts a new one.
#pragma once

#include "core/app_state.h"
#include "machine/machine.h"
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

  private:
    void onePass();
    void dispatch(int menu, int item);

    int menuNo_ = 0;
    int itemNo_ = 1;
};

}  // namespace veltrix
