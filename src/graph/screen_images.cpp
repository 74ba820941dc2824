#include "graph/screen_images.h"

#include <algorithm>

namespace veltrix {

SavedRectangle saveRectangle(Ui& ui, int x1, int y1, int x2, int y2) {
    const GraphicsAdapter& g = ui.machine.graphics();
    const int width = g.layout().width;
    const int height = g.layout().height;
    SavedRectangle saved;
    saved.x = std::clamp(std::min(x1, x2), 0, width - 1);
    saved.y = std::clamp(std::min(y1, y2), 0, height - 1);
    const int right = std::clamp(std::max(x1, x2), 0, width - 1);
    const int bottom = std::clamp(std::max(y1, y2), 0, height - 1);
    saved.image = g.getImage(saved.x, saved.y, right, bottom);
    return saved;
}

void restoreRectangle(Ui& ui, const SavedRectangle& saved) {
    ui.machine.graphics().putImage(saved.x, saved.y, saved.image, PutMode::Replace);
}

void pasteIntoSaved(Ui& ui, SavedRectangle& saved, int x, int y, const GraphicsImage& image,
                    PutMode mode) {
    const int mask = ui.machine.graphics().layout().colours - 1;
    for (int row = 0; row < image.height; ++row) {
        const int sy = y + row - saved.y;
        if (sy < 0 || sy >= saved.image.height) {
            continue;
        }
        for (int col = 0; col < image.width; ++col) {
            const int sx = x + col - saved.x;
            if (sx < 0 || sx >= saved.image.width) {
                continue;
            }
            const auto value = static_cast<std::uint8_t>(
                image.pixels[static_cast<std::size_t>(row * image.width + col)] & mask);
            std::uint8_t& target =
                saved.image.pixels[static_cast<std::size_t>(sy * saved.image.width + sx)];
            target =
                mode == PutMode::ExclusiveOr ? static_cast<std::uint8_t>(target ^ value) : value;
        }
    }
}

void pasteClipped(Ui& ui, int x, int y, const GraphicsImage& image, PutMode mode) {
    GraphicsAdapter& g = ui.machine.graphics();
    const int width = g.layout().width;
    const int height = g.layout().height;
    if (x >= 0 && y >= 0 && x + image.width <= width && y + image.height <= height) {
        g.putImage(x, y, image, mode);
        return;
    }
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    const int right = std::min(image.width, width - x);
    const int bottom = std::min(image.height, height - y);
    if (left >= right || top >= bottom) {
        return;
    }
    GraphicsImage part;
    part.width = right - left;
    part.height = bottom - top;
    part.pixels.reserve(static_cast<std::size_t>(part.width) *
                        static_cast<std::size_t>(part.height));
    for (int row = top; row < bottom; ++row) {
        const auto start = image.pixels.begin() + row * image.width;
        part.pixels.insert(part.pixels.end(), start + left, start + right);
    }
    g.putImage(x + left, y + top, part, mode);
}

}  // namespace veltrix
