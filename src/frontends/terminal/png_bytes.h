// A graphics page as an in-memory PNG with its 16-colour palette, four bits a pixel: the
// smallest form the kitty graphics protocol takes, and quick to compress.
#pragma once

#include <string>

#include "machine/backend.h"

namespace veltrix::terminal {

std::string pngOfFrame(const GraphicsFrame& frame);

}  // namespace veltrix::terminal
