// The PC's picture as the window shows it, at the PC's own resolution: the text screen
// drawn cell by cell in the display's text font (the mouse pointer laid over its cell), or
// the visible graphics page. Each new frame is compared with the last, so only what
// changed is drawn and scaled again.
#pragma once

#include <array>
#include <cstdint>

#include "machine/backend.h"
#include "machine/graphics_font.h"
#include "machine/text_render.h"

namespace veltrix {
enum class DisplayKind;
}

namespace veltrix::window {

// A rectangle of pixels, right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    void add(const PixelRect& other);
};

class ShownPicture {
  public:
    explicit ShownPicture(DisplayKind display);

    // Takes what the machine presents; returns the part of the picture that changed. A new
    // size or palette changes all of it.
    PixelRect show(const Frame& frame, BlinkPhase phase);
    // The same screen in another blink phase.
    PixelRect reblink(BlinkPhase phase);
    // Whether anything shown changes with the blink phase.
    bool blinks() const { return blinks_; }
    bool graphics() const { return graphics_; }
    // Palette indices per pixel with the palette; empty before the first frame.
    const GraphicsFrame& picture() const { return picture_; }
    const GraphicsFont& font() const { return font_; }
    // Text cells drawn so far (damage only: an unchanged cell is not drawn again).
    long cellsDrawn() const { return cellsDrawn_; }

  private:
    PixelRect showText(BlinkPhase phase, bool all);
    PixelRect showGraphics(const GraphicsFrame& page);
    void resize(int width, int height);

    const GraphicsFont& font_;
    GraphicsFrame picture_;
    bool graphics_ = false;
    bool blinks_ = false;
    // The last text frame with the pointer laid over it, and the look of every cell drawn.
    TextFrame text_;
    std::array<std::uint32_t, TextRows * TextColumns> looks_{};
    long cellsDrawn_ = 0;
};

}  // namespace veltrix::window
