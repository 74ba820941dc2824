// Centred message boxes with a drop shadow above the help line, and the three standard
// messages built on them.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

// Shows messageLines[1..lineCount] in a box ending on row 23, waits for a key or click and
// closes the box; key receives the key's last character. On a monochrome display the
// attribute becomes 112 and the lines are written in it.
void messageBox(Ui& ui, int lineCount, std::string& key, int& attribute);

// " Es sind keine Daten im Speicher ! " with the error sound.
void noDataMessage(Ui& ui);
// " Es sind zu wenig Daten im Speicher ! " with the error sound.
void tooFewDataMessage(Ui& ui);
// Warns that the operation overwrites the data set in memory; callers stop when key is Esc.
void overwriteWarning(Ui& ui, std::string& key);

}  // namespace veltrix
