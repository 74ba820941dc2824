// "Graphik Speichern" and "Graphik Laden ": the current graphics page to and from the
// user's page files.
#pragma once

namespace veltrix {

struct Ui;

// Asks for a name and saves the current page without its page indicator.
void saveGraphic(Ui& ui);
// Lets the user choose a page file and makes it the content of the current page.
void loadGraphic(Ui& ui);

}  // namespace veltrix
