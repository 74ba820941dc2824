// The whole program on a machine: entry, start-up, main loop; restarts included.
#pragma once

#include "machine/machine.h"

namespace veltrix {

// Runs the program until "Programm Beenden" ends it; returns the exit status.
int runProgram(Machine& machine);

}  // namespace veltrix
