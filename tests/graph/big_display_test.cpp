// The big value display: glyph shapes, where digits, signs, marks and symbols go, the bar,
// and stepping through the pairs.
#include "graph/big_display.h"

#include <set>

#include "table_test_world.h"

namespace veltrix {
namespace {

using testing::setPairs;
using testing::TableWorld;

TEST(BigGlyphs, EveryGlyphFillsEightBySevenCellsAndTheDigitsDiffer) {
    std::set<std::string> shapes;
    for (int glyph : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
        const auto rows = bigGlyphRows(glyph);
        ASSERT_EQ(rows.size(), 7u) << glyph;
        std::string shape;
        for (std::string_view row : rows) {
            EXPECT_EQ(row.size(), 8u) << glyph;
            shape += row;
        }
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 12u);
    EXPECT_EQ(bigGlyphRows(1)[0], "▄██████▄"_cp);
    EXPECT_EQ(bigGlyphRows(2)[6], " ██████ "_cp);
    EXPECT_EQ(bigGlyphRows(13)[3], "███████ "_cp);
    EXPECT_EQ(bigSignRow(MinusGlyph), "██████"_cp);
    EXPECT_EQ(bigSignRow(BlankSignGlyph), "      ");
}

TEST(BigGlyphs, SymbolRowsOfOneSymbolAreEquallyWide) {
    using namespace big_symbol;
    for (const BigSymbol* s : {&P, &H, &M, &V, &A, &Micro, &S, &DegreeC, &K, &Percent, &G,
                               &Nanometre, &TitrationDegree, &Seconds}) {
        for (std::string_view row : s->rows) {
            EXPECT_EQ(row.size(), s->rows[0].size());
        }
    }
}

std::vector<std::pair<int, int>> placed(std::string_view text, int count, int shift = 0) {
    std::vector<std::pair<int, int>> out;
    for (const GlyphPlacement& g : bigValueGlyphs(text, count, shift)) {
        out.emplace_back(g.glyph, g.column);
    }
    return out;
}

TEST(BigValueLayout, DigitsSkipThePointAndMoveLeftAfterIt) {
    using P = std::vector<std::pair<int, int>>;
    // 12.5 with one decimal: blank, "1", "2", the point left out, "5".
    EXPECT_EQ(placed("    12.5", 5), (P{{0, 10}, {2, 21}, {3, 32}, {6, 47}}));
    // The minus of -3.25 is no digit: the sign glyph shows it.
    EXPECT_EQ(placed("   -3.25", 5), (P{{0, 10}, {4, 21}, {3, 36}, {6, 47}}));
    EXPECT_EQ(placed("1.23E+08", 5), (P{{4, 10}, {13, 21}, {0, 32}, {1, 43}, {9, 54}}));
    // Masses show seven characters, six columns further left.
    EXPECT_EQ(placed("  1234.5", 7, -6), (P{{0, 4}, {2, 15}, {3, 26}, {4, 37}, {5, 48}, {6, 63}}));
}

TEST(BigValueLayout, DecimalMarksFillTheGapOfThePoint) {
    EXPECT_EQ(xDecimalMarkColumn(0), 0);
    EXPECT_EQ(xDecimalMarkColumn(1), 41);
    EXPECT_EQ(xDecimalMarkColumn(2), 30);
    EXPECT_EQ(xDecimalMarkColumn(3), 19);
    EXPECT_EQ(yDecimalMarkColumn(3), 19);
    EXPECT_EQ(xDecimalMarkColumn(4), 0);
}

TEST(BigValueLayout, XUnitMarkLaterTestsWin) {
    struct Case {
        const char* name;
        const char* unit;
        XUnitMark mark;
    };
    const Case cases[] = {
        {"Volumen", "ml", XUnitMark::Millilitre},
        {"Welle", "nm", XUnitMark::Nanometre},
        {"Welle", "ml nm", XUnitMark::Nanometre},
        {"Titrationsg.", "ml", XUnitMark::TitrationDegree},
        {"Zeit", "in s", XUnitMark::Seconds},
        {"Zeit", "min", XUnitMark::None},
    };
    for (const Case& c : cases) {
        DataSet set;
        set.labels[XName] = padLabel(c.name);
        set.labels[XUnit] = padLabel(c.unit);
        EXPECT_EQ(xUnitMark(set), c.mark) << c.name << " " << c.unit;
    }
}

TEST(BigValueLayout, YUnitSymbols) {
    using namespace big_symbol;
    struct Case {
        std::string unit;
        std::vector<std::tuple<const BigSymbol*, int, int>> symbols;
    };
    const Case cases[] = {
        {"pH", {{&P, 16, 60}, {&H, 13, 68}}},
        {"mV", {{&M, 16, 58}, {&V, 13, 68}}},
        {" V", {{&V, 13, 68}}},
        {"mA", {{&M, 16, 58}, {&A, 13, 69}}},
        {std::string("µS"_cp), {{&Micro, 16, 58}, {&S, 13, 69}}},
        {std::string("°C"_cp), {{&DegreeC, 12, 62}}},
        {" K", {{&K, 13, 62}}},
        {" %", {{&Percent, 12, 62}}},
        {" g", {{&G, 16, 73}}},
        {" s", {{&Seconds, 13, 66}}},
        {"cm", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::tuple<const BigSymbol*, int, int>> got;
        for (const SymbolPlacement& s : yUnitSymbols(padLabel(c.unit))) {
            got.emplace_back(s.symbol, s.row, s.column);
        }
        EXPECT_EQ(got, c.symbols) << c.unit;
    }
}

std::string bar(int full, bool half) {
    std::string s(static_cast<std::size_t>(2 + full), '\xDB');
    if (half) {
        s += '\xDD';
    }
    s.resize(72, ' ');
    return s;
}

TEST(ValueBar, CellsAndHalfCells) {
    struct Case {
        float y, range;
        int full;
        bool half;
    };
    const Case cases[] = {
        {14, 14, 70, false},  // the top of the range fills every cell
        {0, 14, 0, false},      {-2, 14, 0, false},  {10.3f, 70, 10, true},
        {10.7f, 70, 11, false}, {20, 14, 70, false},  // above the range: full
        {5, 0, 0, false},                             // no range: empty, no failure
        {0.2f, 70, 0, false},  // less than one cell shows no half cell either
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueBarText(c.y, c.range), bar(c.full, c.half)) << c.y << " / " << c.range;
    }
}

class BigDisplayTest : public TableWorld {
  protected:
    BigDisplayTest() {
        setPairs(set(), {{12.5f, 7}, {2, -3.25f}, {3, 14}});
        label(XUnit, "ml");
        label(XName, "Volumen");
        label(YUnit, "pH");
        label(XDecimals, "1");
        label(YDecimals, "2");
        label(YLower, "0");
        label(YUpper, "14");
    }
    void run(const std::string& keys) {
        script(keys);
        EXPECT_THROW(bigDisplay(ui), ScriptEnded);
    }
    // The glyph whose top row starts at the cell, or -1.
    int glyphAt(int row, int column) const {
        for (int g : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
            bool all = true;
            for (int r = 0; r < 7 && all; ++r) {
                all = text(row + r, column, 8) == bigGlyphRows(g)[static_cast<std::size_t>(r)];
            }
            if (all) {
                return g;
            }
        }
        return -1;
    }
};

TEST_F(BigDisplayTest, FirstPairInLargeDigits) {
    run("");
    EXPECT_EQ(text(1, 1, 3), "╔══"_cp);
    EXPECT_EQ(text(25, 78, 3), "══╝"_cp);
    EXPECT_EQ(text(11, 1, 23), "║  Wertepaar: │     1 ╞"_cp);
    EXPECT_EQ(text(11, 50, 25), "╡ Tasten: [↑] [↓] [Esc] ╞"_cp);
    // x 12.5 with one decimal, and its decimal mark.
    EXPECT_EQ(glyphAt(2, 10), 0);
    EXPECT_EQ(glyphAt(2, 21), 2);
    EXPECT_EQ(glyphAt(2, 32), 3);
    EXPECT_EQ(glyphAt(2, 47), 6);
    EXPECT_EQ(text(8, 41, 4), "████"_cp);
    // y 7.00 with two decimals, no sign.
    EXPECT_EQ(glyphAt(13, 21), 8);
    EXPECT_EQ(glyphAt(13, 36), 1);
    EXPECT_EQ(glyphAt(13, 47), 1);
    EXPECT_EQ(text(16, 3, 6), "      ");
    EXPECT_EQ(text(20, 30, 4), "████"_cp);
    // Units: ml above, pH below; the bar at half the range.
    EXPECT_EQ(text(8, 61, 18), "██  ██  ██   ▀████"_cp);
    EXPECT_EQ(text(16, 68, 10), "██████████"_cp);
    EXPECT_EQ(text(22, 3, 72), bar(35, false));
    EXPECT_EQ(attr(22, 3), 7);
}

TEST_F(BigDisplayTest, ArrowsStepAndStopAtBothEnds) {
    run("Up Down");
    EXPECT_EQ(text(11, 18, 4), "   2");
    EXPECT_EQ(text(16, 3, 6), "██████"_cp);  // -3.25 has its minus
    EXPECT_EQ(glyphAt(13, 21), 4);
    EXPECT_TRUE(machine.soundLog().empty());
    run("Down Down Down");
    EXPECT_EQ(text(11, 18, 4), "   3");
    EXPECT_EQ(text(22, 3, 72), bar(70, false));
    EXPECT_EQ(text(16, 3, 6), "      ");  // the minus is gone again
}

TEST_F(BigDisplayTest, ClicksOnTheHintsAndEsc) {
    // The up hint shows the next pair, the down hint the previous one.
    run("Click:11,61 Click:11,61 Click:11,65");
    EXPECT_EQ(text(11, 18, 4), "   2");
    machine.printAt(" Messgröße  Datei  Tabelle "_cp, 1, 1, 0x30);
    const std::string menuBar = text(1, 1, 80);
    script("Click:11,70");
    bigDisplay(ui);
    EXPECT_EQ(text(1, 1, 80), menuBar);  // the frame's top line is gone again
    // Esc leaves the desktop behind.
    EXPECT_NE(text(11, 4, 10), "Wertepaar:");
    EXPECT_EQ(text(22, 3, 10), text(23, 3, 10));
}

TEST_F(BigDisplayTest, ExponentAndMassForms) {
    set().yValues[1] = 123456789.0f;
    run("");
    EXPECT_EQ(glyphAt(13, 21), 13);  // "1.2E+08": its last five characters hold the E
    set().quantityCode = 7;
    set().yValues[1] = 1234.5f;
    label(YDecimals, "1");
    run("");
    EXPECT_EQ(glyphAt(13, 15), 2);
    EXPECT_EQ(glyphAt(13, 63), 6);
}

TEST_F(BigDisplayTest, NoPairsGivesTheNoDataMessage) {
    set().pairCount = 0;
    script("Enter");
    bigDisplay(ui);
    EXPECT_TRUE(buzzed());
}

}  // namespace
}  // namespace veltrix
