// The file chooser that loading and deleting share, for data files (selectors 1 and 3)
// and graphics pages (5 and 7).
#pragma once

#include <string>
#include <string_view>

namespace veltrix {

struct Ui;

// Asks for the extension (data files) or takes the display's graphics extension, lists
// the matching files and lets the user choose one. Returns the chosen entry (the base
// name padded to 8) and the extension, or an empty text when the user went back.
std::string chooseFile(Ui& ui, int selector, std::string& extension);

// The list entry of a file name: the part before its dot among the first 8 characters,
// padded to 8.
std::string chooserEntry(std::string_view fileName);
// "pic" for CGA, "pih" for Hercules, "pie" for EGA/VGA.
std::string graphicsExtension(int monitorType);
// The padded base name of an entry as a file name with the extension.
std::string entryFileName(std::string_view entry, std::string_view extension);

}  // namespace veltrix
