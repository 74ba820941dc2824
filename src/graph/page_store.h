// The two graphics pages while the text screen is shown: page buffers in memory on the
// two-colour displays, four plane files per page on the RAM disk on EGA/VGA.
#pragma once

#include <string>

#include "machine/backend.h"
#include "ui/ui.h"

namespace veltrix {

// The RAM-disk files of a page without extension ("E:bild1").
std::string pageStorePath(const AppState& app, int page);

// The shown graphics page into the store as the content of currentPage.
void storePage(Ui& ui);
// setGraphicsScreen, then currentPage from the store onto the screen.
void restorePage(Ui& ui);

// A stored page as it would be shown, without touching the screen (page images for the
// runner and the tests).
GraphicsFrame storedPageImage(Ui& ui, int page);

}  // namespace veltrix
