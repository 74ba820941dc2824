/*
 * Checks that graphics pages survive being saved to files and loaded again, and that damaged files
 * are refused. A sample picture is drawn, savePageFile writes it under the names given by
 * pageFileNames, and the tests compare the bytes on the host or alter them before loadPageFile
 * reads them. Display types 1 and 2 use one file, type 3 uses four. Loading must examine the whole
 * set of files before it touches the screen, since a failed load has to leave the text screen as
 * it was.
 */
#include "graph/page_files.h"

#include <gtest/gtest.h>

#include "core/program_error.h"
#include "error_number.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph_fixture.h"
#include "machine/graphics_adapter.h"

namespace veltrix {
namespace {

using namespace std::string_literals;
using testing::GraphWorld;
using testing::readHostFile;
using testing::writeHostFile;

// Something on every plane and in every bank, up to the last row.
void drawSample(GraphicsAdapter& g) {
    const int w = g.layout().width;
    const int h = g.layout().height;
    for (int c = 0; c < 16; ++c) {
        // Boxes are 16 pixels wide and start 20 apart, so the last one ends at 15 * 20 + 15 = 315.
        // The colours 0 to 15 cover all combinations of four bits.
        g.fillBox(c * 20, 10, c * 20 + 15, 40, c);
    }
    // The diagonals join opposite corners and so reach the first and last row and column of the
    // mode.
    g.drawLine(0, 0, w - 1, h - 1);
    g.drawLine(0, h - 1, w - 1, 0, 9);
    g.drawText(25, 70, "S.: 1");
}

TEST(PageFiles, FilesHaveTheSizesAndHeadersOfTheDisplayType) {
    struct Case {
        int monitorType;
        std::vector<std::string> files;
        std::size_t size;
        std::string header;
    } cases[] = {
        {1, {"kurve.pic"}, 16391, "\xFD\x00\xB8\x00\x00\x00\x40"s},
        {2, {"kurve.pih"}, 32775, "\xFD\x00\xB0\x00\x00\x00\x80"s},
        {3,
         {"kurve.pie", "kurve.GRN", "kurve.RED", "kurve.INT"},
         28007,
         "\xFD\x00\xA0\x00\x00\x60\x6D"s},
    };
    for (const auto& c : cases) {
        GraphWorld w(c.monitorType);
        setGraphicsScreen(w.ui);
        drawSample(w.machine.graphics());
        ASSERT_EQ(savePageFile(w.ui, "kurve"), 0);
        EXPECT_EQ(pageFileNames(c.monitorType, "kurve"), c.files);
        for (const auto& name : c.files) {
            const std::string bytes = readHostFile(w.driveC() / name);
            EXPECT_EQ(bytes.size(), c.size) << name;
            EXPECT_EQ(bytes.substr(0, 7), c.header) << name;
        }
    }
}

TEST(PageFiles, SpaceCheckCountsThousandsOfBytes) {
    struct Case {
        int monitorType;
        std::int32_t freeBytes;
        bool fits;
    } cases[] = {
        {3, 255999, false}, {3, 256000, true}, {2, 25999, false},
        {2, 26000, true},   {1, 16999, false}, {1, 17000, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(enoughSpaceForPageFile(c.monitorType, c.freeBytes), c.fits)
            << c.monitorType << " " << c.freeBytes;
    }
}

TEST(PageFiles, ShortOfSpaceWritesNothing) {
    GraphWorld w(3);
    setGraphicsScreen(w.ui);
    w.app.currentDrive = 'Q';  // no such drive: no free space at all
    // A lack of space is reported through the return value, where 0 means success, and not as a
    // program error.
    EXPECT_EQ(savePageFile(w.ui, "kurve"), NotEnoughSpace);
    EXPECT_TRUE(std::filesystem::is_empty(w.driveC()));
}

class PageFileRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PageFileRoundTrip, LoadedAndSavedAgainIsByteIdentical) {
    GraphWorld w(GetParam());
    setGraphicsScreen(w.ui);
    drawSample(w.machine.graphics());
    ASSERT_EQ(savePageFile(w.ui, "eins"), 0);

    // Leaving graphics first means that loadPageFile has to set the graphics mode itself.
    w.machine.setScreenMode(ScreenMode::Text80x25);
    loadPageFile(w.ui, "eins");
    EXPECT_TRUE(w.machine.graphicsShown());
    ASSERT_EQ(savePageFile(w.ui, "zwei"), 0);

    for (const auto& name : pageFileNames(GetParam(), "eins")) {
        // Both base names have four letters, so cutting off "eins" leaves the extension with its
        // dot.
        const std::string ext = name.substr(4);
        EXPECT_EQ(readHostFile(w.driveC() / ("zwei" + ext)), readHostFile(w.driveC() / name))
            << ext;
    }
}

INSTANTIATE_TEST_SUITE_P(DisplayTypes, PageFileRoundTrip, ::testing::Values(1, 2, 3));

TEST(PageFiles, BadFilesFailBeforeTheScreenChanges) {
    struct Case {
        const char* what;
        std::string ext;
        // Changes the bytes of one saved file; a null function means that the file is deleted
        // instead.
        std::function<void(std::string&)> damage;
        int error;
    } cases[] = {
        {"missing plane", ".RED", nullptr, errors::FileNotFound},
        {"short", ".INT", [](std::string& b) { b.resize(b.size() - 1); }, errors::InputPastEnd},
        {"header only", ".pie", [](std::string& b) { b.resize(7); }, errors::InputPastEnd},
        {"empty", ".pie", [](std::string& b) { b.clear(); }, errors::InputPastEnd},
        {"long", ".GRN", [](std::string& b) { b += 'x'; }, 54},
        {"no mark", ".pie", [](std::string& b) { b[0] = 0x00; }, 54},
        {"wrong length", ".pie", [](std::string& b) { b[6] = 0x70; }, 54},
        {"CGA file", ".pie",
         [](std::string& b) {
             // This file is consistent in itself, 16384 bytes announced and present, but that is
             // not the length of a type 3 plane.
             b = std::string(16391, '\0');
             b[0] = '\xFD';
             b[6] = 0x40;
         },
         54},
    };
    for (const auto& c : cases) {
        GraphWorld w(3);
        setGraphicsScreen(w.ui);
        drawSample(w.machine.graphics());
        ASSERT_EQ(savePageFile(w.ui, "bild"), 0);
        storePage(w.ui);
        const auto path = w.driveC() / ("bild" + c.ext);
        if (c.damage) {
            std::string bytes = readHostFile(path);
            c.damage(bytes);
            writeHostFile(path, bytes);
        } else {
            std::filesystem::remove(path);
        }
        // The text screen with a known word is the state that must outlast the failed load.
        w.machine.setScreenMode(ScreenMode::Text80x25);
        w.machine.screen().printAt("Menu", 1, 1, 7);

        EXPECT_EQ(errorOf([&] { loadPageFile(w.ui, "bild"); }), c.error) << c.what;
        EXPECT_FALSE(w.machine.graphicsShown()) << c.what;
        EXPECT_EQ(w.machine.screen().rowText(1, 1, 4), "Menu") << c.what;
    }
}

TEST(MemoryImage, HeaderNamesSegmentAndLength) {
    const std::vector<std::uint8_t> data = {1, 2, 3};
    // The explicit length of 10, 7 header bytes and 3 data bytes, is needed because the literal
    // contains zeros.
    EXPECT_EQ(encodeMemoryImage(0xB800, data),
              std::string("\xFD\x00\xB8\x00\x00\x03\x00\x01\x02\x03", 10));
    // The decoder is told the expected data length but no segment, so an image made for 0x1234
    // decodes just as well.
    EXPECT_EQ(decodeMemoryImage(encodeMemoryImage(0x1234, data), 3), data);
}

}  // namespace
}  // namespace veltrix
