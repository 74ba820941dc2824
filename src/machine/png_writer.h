// Graphics pages as PNG files: one image pixel per device pixel, in the display's colours.
#pragma once

#include <string>

#include "machine/backend.h"

namespace veltrix {

class GraphicsAdapter;

// Writes the frame as an indexed-colour PNG. A file that cannot be written fails with the
// file layer's error number (76 no such directory, 70 no permission, 61 disk full, 57 any
// other fault); an empty or malformed frame with error 5.
void writePng(const GraphicsFrame& frame, const std::string& path);

// Display page 1 or 2 of the adapter (its pages 0 and 1) as a frame in the adapter's
// current colours. A page the mode lacks fails with error 5; the text mode gives an empty
// frame.
GraphicsFrame renderPage(const GraphicsAdapter& adapter, int page);

}  // namespace veltrix
