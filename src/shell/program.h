// The whole program on a machine: entry, start-up, main loop; restarts included.
#pragma once

#include <memory>

#include "core/app_state.h"
#include "machine/machine.h"

namespace veltrix {

// "Programm Beenden": thrown by the exit dialog, caught by the entry.
struct EndProgram {};
// "Neustart": the whole entry runs again with every item back at its start value.
struct RestartProgram {};

class Session;
struct Ui;

class Program {
  public:
    explicit Program(Machine& machine);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the entry and the main loop until the program ends; returns the exit status.
    int run();
    // The shared state of the current run.
    const AppState& state() const;
    AppState& state();
    // The toolkit context of the current run (for tools that inspect it afterwards).
    Ui& ui();

  private:
    Machine& machine_;
    std::unique_ptr<Session> session_;
};

// Runs the program until "Programm Beenden" ends it; returns the exit status.
int runProgram(Machine& machine);

}  // namespace veltrix
