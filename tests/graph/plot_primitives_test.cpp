/*
 * Draws markers, text, lines and boxes through the plot primitives and reads the adapter's pixels
 * back. The primitives take logical coordinates but the checks need device ones, so expected
 * positions depend on the display type; on type 1 both agree at the points used here. Small
 * windows around a point are sampled as text or as a bounding box, and readGraphText turns glyph
 * pixels back into characters. setGraphicsScreen has to come before any drawing, and a marker is
 * erased with the style it was drawn in.
 */
#include "graph/plot_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graph/graph_layout.h"
#include "graph/graph_page_frame.h"
#include "graph/graph_text.h"
#include "graph/graphics_screen.h"
#include "graph_fixture.h"
#include "graph_text_reader.h"
#include "machine/graphics_adapter.h"

namespace veltrix {
namespace {

using testing::GraphWorld;
using testing::readGraphText;

// The lit pixels in the 9 x 7 square around (x, y), as rows of '#' and '.'.
std::string around(const GraphicsAdapter& g, int x, int y) {
    std::string out;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            out += g.pixel(x + dx, y + dy) > 0 ? '#' : '.';
        }
        // With the line break a row takes 10 characters, so the row at offset dy starts at index
        // 10 * (dy + 3).
        out += '\n';
    }
    return out;
}

// Width and height of the lit pixels' bounding box, and whether the point itself is lit.
struct Extent {
    // The start values lie outside the sampled window, so the first lit pixel replaces all four.
    // With nothing lit they stay, and a comparison with a real extent fails.
    int left = 99, right = -99, top = 99, bottom = -99;
    bool centre = false;
};

Extent extentAround(const GraphicsAdapter& g, int x, int y) {
    Extent e;
    // The window reaches 4 pixels each way, twice the largest extent expected, so a marker that is
    // too big is noticed.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            if (g.pixel(x + dx, y + dy) > 0) {
                e.left = std::min(e.left, dx);
                e.right = std::max(e.right, dx);
                e.top = std::min(e.top, dy);
                e.bottom = std::max(e.bottom, dy);
            }
        }
    }
    e.centre = g.pixel(x, y) > 0;
    return e;
}

TEST(PointMarkers, ShapesAroundThePoint) {
    struct Case {
        int style;
        int left, right, top, bottom;
        bool centre;
    } cases[] = {
        {2, -2, 2, -1, 1, true},   // cross: 5 x 3
        {4, -2, 2, -1, 1, false},  // triangle: apex above, base below
        {1, 0, 0, 0, 0, true},    {0, 0, 0, 0, 0, true}, {5, 0, 0, 0, 0, true},
    };
    // A fresh world for each style keeps the leftovers of one marker from widening the extent of
    // the next.
    for (const auto& c : cases) {
        GraphWorld w(1);
        setGraphicsScreen(w.ui);
        GraphicsAdapter& g = w.machine.graphics();
        w.app.active().pointStyle = static_cast<std::int16_t>(c.style);
        drawPointMarker(w.ui, 300, 100);
        const Extent e = extentAround(g, 300, 100);
        EXPECT_EQ(e.left, c.left) << "style " << c.style;
        EXPECT_EQ(e.right, c.right) << "style " << c.style;
        EXPECT_EQ(e.top, c.top) << "style " << c.style;
        EXPECT_EQ(e.bottom, c.bottom) << "style " << c.style;
        EXPECT_EQ(e.centre, c.centre) << "style " << c.style;
        erasePointMarker(w.ui, 300, 100);
        // Erasing is checked on the whole window, since a single missed pixel would stay on the
        // graph.
        EXPECT_EQ(around(g, 300, 100).find('#'), std::string::npos) << "erased " << c.style;
    }
    GraphWorld w(1);
    setGraphicsScreen(w.ui);
    w.app.active().pointStyle = 4;
    drawPointMarker(w.ui, 300, 100);
    // The bounding box cannot tell a triangle from other shapes, so its pixels are compared as
    // well. Index 20 is the start of the row above the point, and 30 characters cover three rows.
    EXPECT_EQ(around(w.machine.graphics(), 300, 100).substr(20, 30),
              "....#....\n...#.#...\n..#####..\n");
}

TEST(PointMarkers, CircleIsRoundAndErasable) {
    GraphWorld w(1);
    setGraphicsScreen(w.ui);
    w.app.active().pointStyle = 3;
    drawPointMarker(w.ui, 300, 100);
    GraphicsAdapter& g = w.machine.graphics();
    EXPECT_GT(g.pixel(302, 100), 0);
    EXPECT_GT(g.pixel(298, 100), 0);
    // A dark centre with lit pixels 2 to the left and right shows that an outline is drawn, not a
    // disc.
    EXPECT_EQ(g.pixel(300, 100), 0);
    erasePointMarker(w.ui, 300, 100);
    EXPECT_EQ(around(g, 300, 100).find('#'), std::string::npos);
}

TEST(PointMarkers, EgaDrawsInTheSetsColoursAndErasesToItsBackground) {
    GraphWorld w(3);
    w.app.active().drawColour = 10;
    w.app.active().backColour = 4;
    setGraphicsScreen(w.ui);
    GraphicsAdapter& g = w.machine.graphics();
    w.app.active().pointStyle = 1;
    drawPointMarker(w.ui, 100, 100);
    const int py = 174;  // 100 * 1.74
    EXPECT_EQ(g.pixel(100, py), 10);
    erasePointMarker(w.ui, 100, 100);
    // An erased dot leaves the background colour 4 behind, not 0.
    EXPECT_EQ(g.pixel(100, py), 4);
    w.app.active().pointStyle = 2;
    drawPointMarker(w.ui, 100, 100);
    // The arms of the cross are counted in device pixels: only the centre is scaled by 1.74, not
    // the offsets of 2 and 1.
    EXPECT_EQ(g.pixel(98, py + 1), 10);
    erasePointMarker(w.ui, 100, 100);
    // The erased cross leaves 0 where the erased dot leaves 4. The styles are thus erased in
    // different ways, and treating them alike would break one of the two checks.
    EXPECT_EQ(g.pixel(98, py + 1), 0);
}

TEST(GraphText, ExclusiveOrTwiceRemovesAndLeavesTheFirstCellBlank) {
    for (int type : {1, 2, 3}) {
        GraphWorld w(type);
        setGraphicsScreen(w.ui);
        GraphicsAdapter& g = w.machine.graphics();
        // The X makes sure the first cell is not blank to begin with, so the later check proves
        // that drawTextAt clears it.
        g.drawText(1, 1, "X");
        const DevicePoint q = devicePoint(w.app, 200, 100);
        g.fillBox(q.x, q.y, q.x + 60, q.y + 20);
        drawTextAt(w.ui, 200, 60, "pH 7.0");
        const DevicePoint p = devicePoint(w.app, 200, 60);
        EXPECT_EQ(readGraphText(g, p.x, p.y, 6), "pH 7.0") << type;
        EXPECT_EQ(readGraphText(g, 0, 0, 1), " ") << type;
        // Over a filled area the glyph is cut out of it, and put back the second time.
        const auto boxBefore = g.getImage(q.x, q.y, q.x + 7, q.y + 7).pixels;
        drawTextAt(w.ui, 200, 100, "A");
        EXPECT_NE(g.getImage(q.x, q.y, q.x + 7, q.y + 7).pixels, boxBefore) << type;
        // Drawing the same text at the same place again is the only way it is removed here;
        // position and wording must match the first call exactly.
        drawTextAt(w.ui, 200, 60, "pH 7.0");
        drawTextAt(w.ui, 200, 100, "A");
        // The whole area of the six characters is searched, and ASSERT stops at the first pixel
        // left over instead of reporting hundreds.
        for (int x = p.x; x < p.x + 6 * w.app.charWidth; ++x) {
            for (int y = p.y; y < p.y + w.app.charHeight; ++y) {
                ASSERT_EQ(g.pixel(x, y), 0) << type << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(g.getImage(q.x, q.y, q.x + 7, q.y + 7).pixels, boxBefore) << type;
    }
}

TEST(GraphText, IndexTextCountsInEightPixelUnits) {
    GraphWorld w(2);
    setGraphicsScreen(w.ui);
    GraphicsAdapter& g = w.machine.graphics();
    drawIndexText(w.ui, 10, 20, "2", 1);
    // Row and column count from 1 in steps of 8 pixels: column 20 starts at 19 * 8 = 152 and row
    // 10 at 72. The last argument shifts the text by half a step, 1 down to 76 and 2 up to 68.
    EXPECT_EQ(readGraphText(g, 152, 76, 1), "2");
    drawIndexText(w.ui, 10, 30, "ab", 2);
    EXPECT_EQ(readGraphText(g, 232, 68, 2), "ab");
}

TEST(PageIndicator, NamesTheCurrentPageTopRight) {
    for (int type : {1, 2, 3}) {
        GraphWorld w(type);
        w.app.currentPage = 2;
        setGraphicsScreen(w.ui);
        showPageIndicator(w.ui);
        const auto& l = w.machine.graphics().layout();
        // The text is 7 characters long and starts after 73 character widths, so it ends exactly
        // with column 80.
        EXPECT_EQ(readGraphText(w.machine.graphics(), 73 * l.charWidth, 0, 7), " S.: 2 ") << type;
    }
}

TEST(Lines, SolidDottedAndBoxesScaleToTheDevice) {
    GraphWorld w(2);
    setGraphicsScreen(w.ui);
    GraphicsAdapter& g = w.machine.graphics();
    drawSolidLine(w.ui, 0, 100, 100, 100);  // device y 174, x 0..112
    // On this display type x grows by 1.125 and y by 1.74. The end at 112.5 falls on 112, and the
    // next pixel must stay dark.
    EXPECT_GT(g.pixel(112, 174), 0);
    EXPECT_EQ(g.pixel(113, 174), 0);
    drawDottedLine(w.ui, 0, 50, 100, 50);  // two on, two off
    EXPECT_EQ(std::string() + (g.pixel(0, 87) > 0 ? '#' : '.') + (g.pixel(1, 87) > 0 ? '#' : '.') +
                  (g.pixel(2, 87) > 0 ? '#' : '.') + (g.pixel(3, 87) > 0 ? '#' : '.'),
              "##..");
    drawFilledBox(w.ui, 200, 130, 180, 162);  // corners in either order
    EXPECT_GT(g.pixel(214, 250), 0);
    // The corner belongs to the box: 200 * 1.125 = 225, and 162 * 1.74 = 281.88 is rounded to 282.
    // One pixel further right is already outside.
    EXPECT_GT(g.pixel(225, 282), 0);
    EXPECT_EQ(g.pixel(226, 282), 0);
}

}  // namespace
}  // namespace veltrix
