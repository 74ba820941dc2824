// The one program-wide error handler, and the end of the program.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

// The German text the user reads for an error number.
std::string errorText(int number);

// Reports a failed operation and prepares the next main-loop pass with "Messgröße" open.
void handleError(Ui& ui, int number);

// "Programm Beenden": ends the program (EndProgram), restarts it (RestartProgram) or
// returns to the menu.
void exitProgram(Ui& ui);

}  // namespace veltrix
