#include "ui/window_stack.h"

#include <algorithm>
#include <stdexcept>

#include "ui/ui.h"

namespace veltrix {

namespace {

std::size_t areaCells(int width, int height) {
    return static_cast<std::size_t>((std::max(0, height) + 1) * (std::max(0, width) + 1));
}

}  // namespace

void pushWindow(Ui& ui, int column, int row, int width, int height) {
    WindowStack& s = ui.windows;
    std::vector<CellWord> area;
    ui.machine.saveRegion(row, column, row + height, column + width, area);
    const auto depth = static_cast<std::size_t>(s.windowDepth);
    // The program's dialogs stay within 9 levels and 4001 cells; the stack grows rather
    // than overwrite anything should a deeper nesting ever occur.
    if (depth + 1 >= s.windowStarts.size()) {
        s.windowStarts.resize(depth + 2, 0);
    }
    const auto start = static_cast<std::size_t>(s.windowStarts[depth]);
    const std::size_t end = start + areaCells(width, height);
    if (end > s.windowBuffer.size()) {
        s.windowBuffer.resize(end);
    }
    std::copy(area.begin(), area.end(),
              s.windowBuffer.begin() + static_cast<std::ptrdiff_t>(start));
    s.windowStarts[depth + 1] = static_cast<int>(end);
    ++s.windowDepth;
}

void popWindow(Ui& ui, int column, int row, int width, int height) {
    WindowStack& s = ui.windows;
    if (s.windowDepth <= 1) {
        throw std::logic_error("popWindow without a pushed window");
    }
    --s.windowDepth;
    const auto depth = static_cast<std::size_t>(s.windowDepth);
    const auto start = static_cast<std::ptrdiff_t>(s.windowStarts[depth]);
    const std::vector<CellWord> area(
        s.windowBuffer.begin() + start,
        s.windowBuffer.begin() + start + static_cast<std::ptrdiff_t>(areaCells(width, height)));
    ui.machine.restoreRegion(row, column, row + height, column + width, area);
}

}  // namespace veltrix
