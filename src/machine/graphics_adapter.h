// The graphics adapter: modes, video memory and drawing primitives.
#pragma once

#include "machine/backend.h"

namespace veltrix {

enum class DisplayKind;

class GraphicsAdapter {
public:
    explicit GraphicsAdapter(DisplayKind display);

    // The visible page as pixels, for the backend.
    const GraphicsFrame& frame();
    // Set by every change of what the visible page shows.
    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }

private:
    DisplayKind display_;
    GraphicsFrame frame_;
    bool changed_ = false;
};

}  // namespace veltrix
