#include "frontends/terminal/dialog_text_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/symbol_picture.h"
#include "frontends/terminal/vterm_terminal.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"

namespace veltrix::terminal {
namespace {

// A 320 x 200 screen in the dialog's colours: text, an emphasised key, index letters.
GraphicsFrame dialogScreen() {
    static GraphicsAdapter g(DisplayKind::Ega);
    g.setMode(ScreenMode::Cga320x200);
    g.setBackground(1);
    g.drawText(2, 4, "Umrechnung");
    g.drawText(6, 3, "1  y");
    // The key put over itself one pixel lower, kept both.
    const GraphicsImage key = g.getImage(16, 40, 23, 47);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (key.pixels[static_cast<std::size_t>(y * 8 + x)] != 0) {
                g.setPixel(16 + x, 41 + y, 3);
            }
        }
    }
    // "A" half a cell lower in column 7, "B" in column 9 over a line through the next row.
    g.drawText(1, 1, "A");
    const GraphicsImage a = g.getImage(0, 0, 7, 7);
    g.drawText(1, 1, "B");
    const GraphicsImage b = g.getImage(0, 0, 7, 7);
    g.drawText(1, 1, " ");
    g.putImage(48, 44, a, PutMode::ExclusiveOr);
    g.putImage(64, 44, b, PutMode::ExclusiveOr);
    g.drawLine(60, 54, 80, 54, 2);
    return g.frame();
}

std::u32string rowText(const testing::VTermTerminal& vt, int row, int from, int to) {
    std::u32string s;
    for (int c = from; c <= to; ++c) {
        s += vt.cell(row, c).ch;
    }
    return s;
}

TEST(DialogTextOverlay, TextOfTheFortyColumnScreenReadsInTheSymbolPicture) {
    const GraphicsFrame frame = dialogScreen();
    for (const bool trueColour : {true, false}) {
        SymbolPicture picture(80, 25, trueColour);
        std::string out;
        ASSERT_TRUE(picture.append(frame, out));
        appendDialogText(frame, 80, 25, trueColour, out);
        testing::VTermTerminal vt(25, 80);
        vt.feed(out);
        // Each character in the first of its two cells.
        EXPECT_EQ(rowText(vt, 2, 7, 26), U"U m r e c h n u n g ") << trueColour;
        EXPECT_EQ(vt.cell(6, 5).ch, U'1');  // the emphasised key
        EXPECT_EQ(vt.cell(6, 11).ch, U'y');
        EXPECT_EQ(vt.cell(6, 13).ch, U'A');
        EXPECT_EQ(vt.cell(7, 13).ch, U' ');  // its lower half is not drawn again
        EXPECT_EQ(vt.cell(6, 17).ch, U'B');
        if (trueColour) {
            EXPECT_EQ(vt.cell(2, 7).fgRgb, 0xFFFFFFu);
            EXPECT_EQ(vt.cell(2, 7).bgRgb, 0x0000AAu);
        } else {
            EXPECT_EQ(vt.cell(2, 7).fgIndex, 15);
            EXPECT_EQ(vt.cell(2, 7).bgIndex, 4);
        }
    }
}

TEST(DialogTextOverlay, OtherPagesGetNothing) {
    GraphicsFrame page;
    page.width = 640;
    page.height = 200;
    page.pixels.assign(640 * 200, 0);
    std::string out;
    appendDialogText(page, 80, 25, true, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace veltrix::terminal
