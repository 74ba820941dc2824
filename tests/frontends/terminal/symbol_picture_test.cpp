#include "frontends/terminal/symbol_picture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "frontends/terminal/vterm_terminal.h"

namespace veltrix::terminal {
namespace {

// A 640 x 350 page: white on the left half, blue on the right, a black line across.
GraphicsFrame halvesPage() {
    GraphicsFrame f;
    f.width = 640;
    f.height = 350;
    f.palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            f.pixels.push_back(y == 175 ? 0 : x < 320 ? 15 : 1);
        }
    }
    return f;
}

std::size_t utf8Characters(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

TEST(SymbolPicture, FillsExactlyTheEightyByTwentyFiveCells) {
    for (const bool trueColour : {true, false}) {
        SymbolPicture picture(80, 25, trueColour);
        std::string out;
        ASSERT_TRUE(picture.append(halvesPage(), out));
        // Each row starts with its own cursor move and holds 80 characters.
        const std::regex rowStart("\x1b\\[(\\d+);1H");
        const std::regex colours("\x1b\\[[0-9;]*m");
        std::vector<std::string> rows;
        for (std::sregex_token_iterator it(out.begin(), out.end(), rowStart, {-1, 1}), end;
             it != end; ++it) {
            rows.push_back(*it);
        }
        // Pieces: text before the first move (empty), then number and row text in turn.
        ASSERT_EQ(rows.size(), 51u) << trueColour;
        EXPECT_EQ(rows[0], "");
        for (int r = 1; r <= 25; ++r) {
            EXPECT_EQ(rows[static_cast<std::size_t>(2 * r - 1)], std::to_string(r));
            const std::string text =
                std::regex_replace(rows[static_cast<std::size_t>(2 * r)], colours, "");
            EXPECT_EQ(utf8Characters(text), 80u) << "row " << r;
            if (!trueColour) {
                // Only the sixteen ANSI colours.
                const std::regex sgr("\x1b\\[([0-9;]*)m");
                for (std::sregex_iterator m(rows[static_cast<std::size_t>(2 * r)].begin(),
                                            rows[static_cast<std::size_t>(2 * r)].end(), sgr),
                     mend;
                     m != mend; ++m) {
                    EXPECT_TRUE(std::regex_match(
                        (*m)[1].str(), std::regex("(0|3[0-7]|9[0-7]);(4[0-7]|10[0-7])|0")))
                        << (*m)[1].str();
                }
            }
        }
        EXPECT_TRUE(out.ends_with("\x1b[0m"));

        // On a bigger terminal nothing lands outside the 80 x 25 cells, and the halves
        // show their colours.
        testing::VTermTerminal vt(30, 100);
        vt.feed(out);
        for (int row = 1; row <= 30; ++row) {
            for (int column = 1; column <= 100; ++column) {
                const auto cell = vt.cell(row, column);
                const bool inside = row <= 25 && column <= 80;
                EXPECT_EQ(cell.defaultColours, !inside) << row << "," << column;
            }
        }
        if (trueColour) {
            const auto left = vt.cell(3, 5);
            const auto right = vt.cell(3, 75);
            EXPECT_EQ(left.ch == U' ' ? left.bgRgb : left.fgRgb, 0xFFFFFFu);
            EXPECT_EQ(right.ch == U' ' ? right.bgRgb : right.fgRgb, 0x0000AAu);
        }
    }
}

TEST(SymbolPicture, RefusesAFrameWithoutPixels) {
    SymbolPicture picture(80, 25, true);
    std::string out;
    GraphicsFrame empty;
    empty.width = 640;
    empty.height = 350;
    EXPECT_FALSE(picture.append(empty, out));
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace veltrix::terminal
