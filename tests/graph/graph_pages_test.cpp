/*
 * Drives the two stored graph pages, the flip between them, the printed screen copy and the
 * graphics option lists with scripted keys, then checks the application state, the screen and the
 * sound log. Keys are queued before the call under test, because that call reads them as it runs.
 * A wait for input beyond the end of the script throws ScriptEnded, and scriptUsedUp() shows that
 * no key was left over. Together the two catch a dialog that asks too often or too rarely. Page
 * contents are checked by reading the page indicator back out of the stored pixels.
 */
#include "graph/graph_pages.h"

#include <gtest/gtest.h>

#include "graph/graphics_options.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph/print_screen.h"
#include "graph_fixture.h"
#include "graph_text_reader.h"
#include "machine/graphics_adapter.h"

namespace veltrix {
namespace {

using testing::addExtendedKey;
using testing::DownKey;
using testing::GraphWorld;
using testing::UpKey;

// The page number the indicator of a stored page shows, or '?' without one.
char storedIndicator(GraphWorld& w, int page) {
    // The stored image is redrawn into a separate adapter because readGraphText works on an
    // adapter, and this way the shown screen stays untouched. Any nonzero pixel becomes colour 1,
    // which loses nothing here, since the reader only tells set pixels from unset ones.
    const GraphicsFrame f = storedPageImage(w.ui, page);
    GraphicsAdapter copy(w.machine.config().display);
    copy.setMode(graphicsModeOf(w.app.monitorType));
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0) {
                copy.setPixel(x, y, 1);
            }
        }
    }
    // Six characters are read from text column 73, counted from 0, in the top row. A page labelled
    // " S.: 1" matches the five-character prefix and yields '1'; a block that is no glyph reads as
    // '?', so a missing label fails the comparison.
    const std::string text = testing::readGraphText(copy, 73 * copy.layout().charWidth, 0, 6);
    return text.substr(0, 5) == " S.: " ? text[5] : '?';
}

class Pages : public ::testing::TestWithParam<int> {};

TEST_P(Pages, StartUpLabelsBothPagesAndSwitchingAlternates) {
    GraphWorld w(GetParam());
    // Starting from page 2 proves that initGraphPages itself sets the current page back to 1.
    w.app.currentPage = 2;
    initGraphPages(w.ui);
    EXPECT_EQ(w.app.currentPage, 1);
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_EQ(storedIndicator(w, 1), '1');
    EXPECT_EQ(storedIndicator(w, 2), '2');

    // One Enter is queued per switch, as the page stays up until a key arrives. The text screen is
    // back once the call returns.
    w.backend.addKeys("\r");
    switchPage(w.ui);
    EXPECT_EQ(w.app.currentPage, 2);
    w.backend.addKeys("\r");
    switchPage(w.ui);
    EXPECT_EQ(w.app.currentPage, 1);
    EXPECT_FALSE(w.machine.graphicsShown());

    // Showing the page also takes one key but, unlike switchPage, leaves currentPage alone.
    w.backend.addKeys("\r");
    showCurrentPage(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_EQ(w.app.currentPage, 1);
}

TEST_P(Pages, FlippingEndsOnAnotherKeyAndKeepsTheCurrentPage) {
    GraphWorld w(GetParam());
    initGraphPages(w.ui);
    w.app.currentPage = 2;
    w.machine.screen().printAt("Menu", 1, 1, 7);
    // The first three keys only change the pause, and "x" ends the flip. Page 2 is made current
    // beforehand, so a flip that left its own last page in currentPage could be noticed.
    w.backend.addKeys("+-+x");
    flipPages(w.ui);
    EXPECT_EQ(w.app.currentPage, 2);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_FALSE(w.machine.graphicsShown());
    // The menu text printed before the flip has to survive the change to graphics and back.
    EXPECT_EQ(w.machine.screen().rowText(1, 1, 4), "Menu");
}

INSTANTIATE_TEST_SUITE_P(DisplayTypes, Pages, ::testing::Values(1, 2, 3));

// A flip that no key ends is a program waiting for input (the scripted run ends there),
// whether or not the pause has run down to 0.
TEST(Pages, FlipWithoutAnEndingKeyWaitsForInput) {
    // These tests are plain TEST cases without the parameter of the Pages fixture, so they loop
    // over display types themselves.
    for (int type : {1, 3}) {
        // The empty script stops at the first wait. Five "+" are the number that takes
        // FlipPauseStart to 0 in the FlipPause test below.
        for (const char* keys : {"", "+++++"}) {
            GraphWorld w(type);
            initGraphPages(w.ui);
            w.backend.addKeys(keys);
            EXPECT_THROW(flipPages(w.ui), ScriptEnded) << type << " " << keys;
        }
    }
}

// Only the typed "+" and "-" steer the pause; an extended key whose scan code is the same
// byte (Alt+X is 45, "-") ends the flip like any other key.
TEST(Pages, ExtendedKeysEndTheFlip) {
    for (int type : {1, 3}) {
        for (int scanCode : {45, 43}) {
            GraphWorld w(type);
            initGraphPages(w.ui);
            addExtendedKey(w.backend, scanCode);
            EXPECT_NO_THROW(flipPages(w.ui)) << type << " " << scanCode;
            EXPECT_TRUE(w.backend.scriptUsedUp());
            EXPECT_FALSE(w.machine.graphicsShown());
        }
    }
}

// The return value tells whether the key was a pause key, not whether the pause changed: "+" at 0
// still returns true. A false result leaves the pause as it was and lets the caller treat the key
// as the end of the flip.
TEST(FlipPause, PlusShortensMinusLengthensWithinLimits) {
    int pause = FlipPauseStart;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(adjustFlipPause(pause, '+'));
    }
    EXPECT_EQ(pause, 0);
    EXPECT_TRUE(adjustFlipPause(pause, '+'));
    EXPECT_EQ(pause, 0);
    // 200 steps are more than enough to reach the upper limit, so the result shows the clamp at
    // 500 and not a sum of steps.
    for (int i = 0; i < 200; ++i) {
        adjustFlipPause(pause, '-');
    }
    EXPECT_EQ(pause, 500);
    EXPECT_FALSE(adjustFlipPause(pause, ' '));
    EXPECT_FALSE(adjustFlipPause(pause, '\r'));
    EXPECT_EQ(pause, 500);
}

TEST(PrintScreen, FormFeedAfterTheCopyOnTheConfiguredPort) {
    GraphWorld w(1);
    const auto lpt2 = w.dir / "lpt2.prn";
    // The port mapping lives in the machine's configuration: build a machine for it.
    MachineConfig config = GraphWorld::configFor(1, w.dir);
    // The configuration array counts from 0 while app.printerPort counts from 1, so printers[1]
    // belongs to port 2. The application state comes from the world, but the output goes through
    // the machine built here.
    config.printers[1] = {PrinterDestination::Kind::File, lpt2.string()};
    HeadlessBackend backend(false);
    Machine machine(backend, config);
    Ui ui(w.app, machine);
    initGraphPages(ui);
    w.app.printerPort = 2;
    printScreen(ui);
    machine.present();  // flushes the port
    const std::string bytes = testing::readHostFile(lpt2);
    ASSERT_FALSE(bytes.empty());
    // The form feed has to be the very last byte, after the image data, so that the page is
    // ejected only once the copy is complete.
    EXPECT_EQ(bytes.back(), '\x0C');
    EXPECT_FALSE(machine.graphicsShown());
    EXPECT_TRUE(machine.soundLog().empty());
}

TEST(PrintScreen, FailedCopySoundsTheSignalAndSendsNoFormFeed) {
    GraphWorld w(1);
    MachineConfig config = GraphWorld::configFor(1, w.dir);
    // A port without a destination makes the copy fail. Three sounds are then logged and no byte
    // is sent, not even the form feed; the text screen returns as after a successful copy.
    config.printers[0] = {PrinterDestination::Kind::None, ""};
    HeadlessBackend backend(false);
    Machine machine(backend, config);
    Ui ui(w.app, machine);
    initGraphPages(ui);
    w.app.printerPort = 1;
    printScreen(ui);
    EXPECT_EQ(machine.soundLog().size(), 3u);
    EXPECT_EQ(machine.printerPort(1).bytesSent(), 0u);
    EXPECT_FALSE(machine.graphicsShown());
}

// The result is padded to three characters, as in " 75". Options outside 2 to 4 give an empty
// string, not an error.
TEST(PrintScreen, ResolutionByPrinterOption) {
    EXPECT_STREQ(hardCopyResolution(2), " 75");
    EXPECT_STREQ(hardCopyResolution(3), "150");
    EXPECT_STREQ(hardCopyResolution(4), "300");
    EXPECT_STREQ(hardCopyResolution(1), "");
    EXPECT_STREQ(hardCopyResolution(0), "");
}

TEST(GraphicsOptions, SymbolThenColoursOnEga) {
    GraphWorld w(3);
    addExtendedKey(w.backend, DownKey);  // from crosses to circles
    w.backend.addKeys("\r");
    addExtendedKey(w.backend, DownKey);  // drawing colour 14 -> 15
    w.backend.addKeys("\r");
    addExtendedKey(w.backend, UpKey);  // background 1 -> 0
    w.backend.addKeys("\r");
    graphicsOptions(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_EQ(w.app.active().pointStyle, 3);
    EXPECT_EQ(w.app.active().drawColour, 15);
    EXPECT_EQ(w.app.active().backColour, 0);
    // A depth of 1 shows that the windows opened for the lists were closed again.
    EXPECT_EQ(w.ui.windows.windowDepth, 1);
}

TEST(GraphicsOptions, BackFromTheBackgroundListReturnsToTheDrawingColours) {
    GraphWorld w(3);
    w.backend.addKeys("\r\r\x1b");     // symbol, drawing colour, back from the background
    addExtendedKey(w.backend, UpKey);  // still in the drawing colours: 14 -> 13
    // The first Enter takes colour 13, the second accepts the background list as it stands, so the
    // background remains 1.
    w.backend.addKeys("\r\r");
    graphicsOptions(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_EQ(w.app.active().drawColour, 13);
    EXPECT_EQ(w.app.active().backColour, 1);
    EXPECT_EQ(w.ui.windows.windowDepth, 1);
}

TEST(GraphicsOptions, TwoColourDisplaysOfferOnlyTheSymbols) {
    GraphWorld w(2);
    addExtendedKey(w.backend, DownKey);
    addExtendedKey(w.backend, DownKey);
    w.backend.addKeys("\r");
    graphicsOptions(w.ui);
    EXPECT_TRUE(w.backend.scriptUsedUp());
    // Two steps down from the preset symbol 2 give 4. The single Enter uses up the script, so a
    // colour list opening afterwards would run out of keys and throw.
    EXPECT_EQ(w.app.active().pointStyle, 4);
    EXPECT_EQ(w.app.active().drawColour, 14);
}

TEST(GraphicsOptions, BackInTheSymbolListChangesNothing) {
    GraphWorld w(3);
    w.backend.addKeys("\x1b");
    graphicsOptions(w.ui);
    EXPECT_EQ(w.app.active().pointStyle, 2);
}

}  // namespace
}  // namespace veltrix
