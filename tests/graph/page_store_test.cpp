/*
 * Stores graph pages on display types 1 to 3 and checks what comes back, pixel by pixel or as
 * files, and that the text screen survives a spell in graphics mode. A test builds its own
 * GraphWorld, enters graphics with setGraphicsScreen, draws on the adapter and calls storePage
 * before it restores or inspects anything. The page concerned is picked through app.currentPage,
 * so that field has to be set before the store or restore it is meant for.
 */
#include "graph/page_store.h"

#include <gtest/gtest.h>

#include "graph/graphics_screen.h"
#include "graph_fixture.h"
#include "machine/graphics_adapter.h"

namespace veltrix {
namespace {

using testing::GraphWorld;

// The int parameter is the display type that GraphWorld is built with.
class PageStore : public ::testing::TestWithParam<int> {};

TEST_P(PageStore, TextScreenComesBackCellByCell) {
    GraphWorld w(GetParam());
    TextScreen& text = w.machine.screen();
    // The cells differ from their neighbours, so shifted or swapped cells would show up. The cast
    // wraps where needed: row 25, column 80 gives character 25 * 7 + 80 = 255 and attribute 25 +
    // 240 = 265, which becomes 9.
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            text.setCell(r, c,
                         makeCell(static_cast<std::uint8_t>(r * 7 + c),
                                  static_cast<std::uint8_t>(r + c * 3)));
        }
    }
    std::vector<CellWord> before;
    text.copyScreenBlock(1, 1, 80, 25, before, 0);

    setGraphicsScreen(w.ui);
    storePage(w.ui);
    saveTextScreen(w.ui);
    restorePage(w.ui);
    // Drawing and storing after saveTextScreen must leave no trace in the saved cells.
    w.machine.graphics().drawLine(0, 0, 300, 150);
    w.machine.graphics().drawText(3, 4, "Text");
    storePage(w.ui);
    returnToTextScreen(w.ui);

    std::vector<CellWord> after;
    text.copyScreenBlock(1, 1, 80, 25, after, 0);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(w.machine.graphicsShown());
}

TEST_P(PageStore, PagesKeepEveryPixelUpToTheLastRow) {
    GraphWorld w(GetParam());
    GraphicsAdapter& g = w.machine.graphics();
    setGraphicsScreen(w.ui);
    const int right = g.layout().width - 1;
    const int bottom = g.layout().height - 1;
    // The far corner rows lie at the ends of the odd banks.
    g.setPixel(right, bottom, 1);
    g.setPixel(right, bottom - 1, 1);
    g.setPixel(5, 7, 1);
    storePage(w.ui);

    w.app.currentPage = 2;
    // Entering graphics again has to give a blank screen, otherwise pixel (5, 7) of page 1 would
    // be stored with page 2 and the last check would fail.
    setGraphicsScreen(w.ui);
    g.setPixel(9, 9, 1);
    storePage(w.ui);

    w.app.currentPage = 1;
    restorePage(w.ui);
    EXPECT_EQ(g.pixel(right, bottom), 1);
    EXPECT_EQ(g.pixel(right, bottom - 1), 1);
    EXPECT_EQ(g.pixel(5, 7), 1);
    EXPECT_EQ(g.pixel(9, 9), 0);

    w.app.currentPage = 2;
    restorePage(w.ui);
    EXPECT_EQ(g.pixel(9, 9), 1);
    EXPECT_EQ(g.pixel(5, 7), 0);
}

TEST_P(PageStore, StoredImageShowsThePageWithoutTouchingTheScreen) {
    GraphWorld w(GetParam());
    setGraphicsScreen(w.ui);
    w.machine.graphics().setPixel(20, 30);
    storePage(w.ui);
    returnToTextScreen(w.ui);

    const GraphicsFrame frame = storedPageImage(w.ui, 1);
    const ModeLayout& layout = layoutOf(graphicsModeOf(GetParam()));
    ASSERT_EQ(frame.width, layout.width);
    ASSERT_EQ(frame.height, layout.height);
    // The active set draws in colour 14 on EGA/VGA, the two-colour modes in 1.
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>(30 * frame.width + 20)],
              GetParam() == 3 ? 14 : 1);
    // The right-hand neighbour must stay dark, which catches an image that is smeared or filled as
    // a whole.
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>(30 * frame.width + 21)], 0);
    EXPECT_FALSE(w.machine.graphicsShown());
}

INSTANTIATE_TEST_SUITE_P(DisplayTypes, PageStore, ::testing::Values(1, 2, 3));

TEST(PageStore, EgaPagesLiveAsPlaneFilesOnTheRamDisk) {
    GraphWorld w(3);
    setGraphicsScreen(w.ui);
    w.app.currentPage = 2;
    storePage(w.ui);
    for (const char* ext : {".pie", ".GRN", ".RED", ".INT"}) {
        // file_size throws when the file does not exist, so a plane that was not written fails the
        // test too.
        EXPECT_EQ(std::filesystem::file_size(w.ramDisk() / (std::string("bild2") + ext)), 28007u)
            << ext;
    }
}

TEST(PageStore, EgaColoursFollowTheActiveSet) {
    GraphWorld w(3);
    // The colours are set before setGraphicsScreen because that call hands them to the adapter:
    // the foreground is checked before anything is drawn.
    w.app.active().drawColour = 12;
    w.app.active().backColour = 2;
    setGraphicsScreen(w.ui);
    GraphicsAdapter& g = w.machine.graphics();
    EXPECT_EQ(g.foreground(), 12);
    g.setPixel(1, 1);
    storePage(w.ui);
    restorePage(w.ui);
    EXPECT_EQ(g.pixel(1, 1), 12);
    // The background shows up as palette entry 0, here the green of colour 2, while undrawn pixels
    // keep the value 0.
    EXPECT_EQ(g.palette()[0], 0x00AA00u);
}

}  // namespace
}  // namespace veltrix
