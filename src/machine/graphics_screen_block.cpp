#include "machine/graphics_screen_block.h"

#include <algorithm>
#include <cstdint>

#include "machine/graphics_adapter.h"

namespace veltrix {

void copyGraphicsBlock(GraphicsAdapter& adapter, int column, int row, int width, int height,
                       std::vector<CellWord>& buffer, int direction) {
    if (width <= 0 || height <= 0 || column < 1 || row < 1) {
        return;
    }
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (direction == 0) {
        buffer.resize(std::max(buffer.size(), count));
    }
    std::size_t i = 0;
    for (int r = row; r < row + height; ++r) {
        for (int c = column; c < column + width; ++c, ++i) {
            const auto offset = static_cast<std::size_t>(((r - 1) * TextColumns + (c - 1)) * 2);
            if (direction == 0) {
                buffer[i] = static_cast<CellWord>(adapter.readByte(offset) |
                                                  (adapter.readByte(offset + 1) << 8));
            } else if (i < buffer.size()) {
                adapter.writeByte(offset, static_cast<std::uint8_t>(buffer[i] & 0xFF));
                adapter.writeByte(offset + 1, static_cast<std::uint8_t>(buffer[i] >> 8));
            }
        }
    }
}

}  // namespace veltrix
