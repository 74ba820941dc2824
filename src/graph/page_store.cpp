#include "graph/page_store.h"

#include <cstdint>
#include <vector>

#include "graph/graphics_screen.h"
#include "graph/page_files.h"
#include "machine/graphics_adapter.h"
#include "machine/png_writer.h"

namespace veltrix {

namespace {

// The whole page memory of the two-colour modes is kept, bank gaps included: the first
// 16000 or 32000 bytes alone would lose the ends of the last rows of the odd banks.
std::vector<std::uint16_t>& bufferOf(AppState& app, int page) {
    return app.pageBuffer[static_cast<std::size_t>(page == 2 ? 2 : 1)];
}

std::vector<std::vector<std::uint8_t>> bufferPlanes(AppState& app, int page) {
    const auto& words = bufferOf(app, page);
    const auto bytes = static_cast<std::size_t>(pageImageFormat(app.monitorType).dataBytes);
    std::vector<std::uint8_t> plane(bytes, 0);
    for (std::size_t i = 0; i < bytes && i / 2 < words.size(); ++i) {
        plane[i] = static_cast<std::uint8_t>(i % 2 == 0 ? words[i / 2] : words[i / 2] >> 8);
    }
    return {plane};
}

void fillBuffer(AppState& app, int page, const std::vector<std::uint8_t>& plane) {
    auto& words = bufferOf(app, page);
    words.assign(plane.size() / 2 + 1, 0);
    for (std::size_t i = 0; i < plane.size(); ++i) {
        words[i / 2] |= static_cast<std::uint16_t>(i % 2 == 0 ? plane[i] : plane[i] << 8);
    }
}

bool pagesOnRamDisk(const AppState& app) {
    return app.monitorType == 3;
}

}  // namespace

std::string pageStorePath(const AppState& app, int page) {
    return std::string(1, app.ramDiskDrive) + ":bild" + std::to_string(page);
}

void storePage(Ui& ui) {
    const auto planes = readPageImage(ui);
    if (pagesOnRamDisk(ui.app)) {
        writePageImageFiles(ui, pageStorePath(ui.app, ui.app.currentPage), planes);
    } else {
        fillBuffer(ui.app, ui.app.currentPage, planes[0]);
    }
}

void restorePage(Ui& ui) {
    if (pagesOnRamDisk(ui.app)) {
        const auto planes = readPageImageFiles(ui, pageStorePath(ui.app, ui.app.currentPage));
        setGraphicsScreen(ui);
        writePageImage(ui, planes);
    } else {
        setGraphicsScreen(ui);
        writePageImage(ui, bufferPlanes(ui.app, ui.app.currentPage));
    }
}

GraphicsFrame storedPageImage(Ui& ui, int page) {
    const auto planes = pagesOnRamDisk(ui.app) ? readPageImageFiles(ui, pageStorePath(ui.app, page))
                                               : bufferPlanes(ui.app, page);
    GraphicsAdapter adapter(ui.machine.config().display);
    adapter.setMode(graphicsModeOf(ui.app.monitorType));
    if (pagesOnRamDisk(ui.app)) {
        adapter.setBackground(ui.app.active().backColour);
    }
    for (std::size_t p = 0; p < planes.size(); ++p) {
        adapter.selectWritePlanes(planes.size() > 1 ? 1 << p : 0x0F);
        adapter.writeBlock(0, planes[p]);
    }
    adapter.selectWritePlanes(0x0F);
    return renderPage(adapter, 1);
}

}  // namespace veltrix
