// The "Datei" operations on data files: load, save and delete.
#pragma once

#include <string>

namespace veltrix {

struct Ui;

// "Daten Laden": chooses a file and loads it into the active data set.
void loadDataFile(Ui& ui);
// "Daten Speichern": saves the active data set under a typed name.
void saveDataSet(Ui& ui);
// Steps shared with saving a graphics page (selector 6): the listing of the files of the
// extension and the name question. False after Esc; baseName is at most 8 characters.
bool chooseSaveName(Ui& ui, int selector, const std::string& extension, std::string& baseName);
// "Daten Löschen" (selector 3) and "Graphik Löschen" (selector 7).
void deleteChosenFile(Ui& ui, int selector);

// "Es wurden  2  Werte eingeladen.": the count with one leading blank, one more above 10
// and another above 100.
std::string loadedCountLine(int pairCount);

}  // namespace veltrix
