// Saving and loading graphics pages through the file dialogs, with scripted keys.
#include "shell/graphic_files.h"

#include <gtest/gtest.h>

#include "core/program_error.h"
#include "frontends/headless/script.h"
#include "graph/graph_fixture.h"
#include "graph/graph_pages.h"
#include "graph/page_files.h"
#include "graph/page_store.h"
#include "machine/graphics_adapter.h"
#include "ui/colours.h"

namespace veltrix {
namespace {

using testing::GraphWorld;

struct GraphicFiles : ::testing::Test {
    GraphicFiles() {
        std::int16_t keep = 0;
        applyColourScheme(w.ui, keep);
        w.app.currentMenuSlot = 2;
        initGraphPages(w.ui);
    }
    void script(const std::string& tokens) {
        for (auto& item : parseScript(tokens)) {
            w.backend.add(item);
        }
    }
    // Whether the indicator cells (text row 1, columns 74..79) hold any dot.
    static bool indicatorInked(const GraphicsFrame& f) {
        for (int y = 0; y < 14; ++y) {
            for (int x = 73 * 8; x < 79 * 8; ++x) {
                if (f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0) {
                    return true;
                }
            }
        }
        return false;
    }
    GraphWorld w{3};
};

TEST_F(GraphicFiles, SavedPageHasNoIndicatorButTheStoredPageKeepsIt) {
    script("\"kurve\" Enter");
    saveGraphic(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    for (const auto& name : pageFileNames(3, "kurve")) {
        EXPECT_EQ(std::filesystem::file_size(w.driveC() / name), 28007u) << name;
    }
    EXPECT_TRUE(indicatorInked(storedPageImage(w.ui, 1)));

    // The saved file, loaded into page 2's place in the store, shows no page number.
    for (const char* ext : {".pie", ".GRN", ".RED", ".INT"}) {
        std::filesystem::copy_file(w.driveC() / (std::string("kurve") + ext),
                                   w.ramDisk() / (std::string("bild2") + ext),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_FALSE(indicatorInked(storedPageImage(w.ui, 2)));
}

TEST_F(GraphicFiles, LoadedGraphicBecomesTheCurrentPage) {
    restorePage(w.ui);
    w.machine.graphics().drawLine(10, 300, 600, 40);
    storePage(w.ui);
    script("\"kurve\" Enter");
    saveGraphic(w.ui);
    w.app.currentPage = 2;
    script("Enter Enter");  // the first file of the list, then the key on the graph
    loadGraphic(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_EQ(w.app.currentPage, 2);
    auto line = [](const GraphicsFrame& f) { return f.pixels[300 * 640 + 10] != 0; };
    EXPECT_TRUE(line(storedPageImage(w.ui, 2)));
    EXPECT_TRUE(indicatorInked(storedPageImage(w.ui, 2)));
    // Over to page 1 and back: page 2 still shows the loaded graphic.
    script("Enter Enter");
    switchPage(w.ui);
    switchPage(w.ui);
    EXPECT_EQ(w.app.currentPage, 2);
    EXPECT_TRUE(line(storedPageImage(w.ui, 2)));
}

TEST_F(GraphicFiles, DamagedGraphicLeavesTheCurrentPageAlone) {
    script("\"kurve\" Enter");
    saveGraphic(w.ui);
    std::filesystem::resize_file(w.driveC() / "kurve.RED", 100);
    const GraphicsFrame before = storedPageImage(w.ui, 1);
    script("Enter");
    int error = 0;
    try {
        loadGraphic(w.ui);
    } catch (const ProgramError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, errors::InputPastEnd);
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_EQ(storedPageImage(w.ui, 1).pixels, before.pixels);
}

TEST_F(GraphicFiles, NoSpaceShowsTheMessageAndWritesNothing) {
    w.app.currentDrive = 'Q';  // a drive without any free space
    script("\"kurve\" Enter Enter");
    saveGraphic(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_TRUE(std::filesystem::is_empty(w.driveC()));
    EXPECT_FALSE(w.machine.graphicsShown());
}

}  // namespace
}  // namespace veltrix
