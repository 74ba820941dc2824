// The PDF read back by poppler: characters as searchable text whose rules join up and
// whose umlauts have their dots, bit images and raster rows as dots of the right size at
// the right place.
#include "printing/pdf_pages.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "pdf_raster.h"
#include "printing/printer_language.h"

namespace veltrix::printing {
namespace {

using namespace std::string_literals;

constexpr double Left = (595.2756 - 576.0) / 2;
constexpr double Top = 36.0;

std::filesystem::path pdfOf(std::string_view stream, const std::string& name, Paper paper = A4) {
    PrinterInterpreter printer(paper);
    printer.put(stream);
    const auto path = scratchDirectory(name) / (name + ".pdf");
    writeBytes(path, pdfDocument(printer.takePages(), paper));
    return path;
}

// Dark pixels in the rectangle of the sheet (points), sampled every half point.
int inkIn(const GreyPage& page, double x0, double y0, double x1, double y1) {
    int n = 0;
    for (double y = y0; y < y1; y += 0.5) {
        for (double x = x0; x < x1; x += 0.5) {
            n += page.dark(x, y) ? 1 : 0;
        }
    }
    return n;
}

TEST(PdfPages, TextIsTextWithRulesThatJoinAndUmlautsWithTheirDots) {
    // Column 0: a vertical rule on three lines; columns 2, 3: "a" and "ä"; a horizontal
    // rule over columns 5..9 on the first line.
    const std::string stream = std::string("│ aä ─────"_cp) + "\r\n" +
                               std::string("│ Salzsäure 12.5"_cp) + "\r\n" + std::string("│"_cp);
    const auto pdf = pdfOf(stream, "text");
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Salzsäure"), std::string::npos) << text;
    EXPECT_NE(text.find("12.5"), std::string::npos) << text;
    EXPECT_NE(text.find("│"), std::string::npos) << text;

    const GreyPage page = rasterise(pdf, 288);
    // The rule runs down the middle of column 0 through all three lines, also between them.
    for (double y = Top + 1; y < Top + 35; y += 0.5) {
        EXPECT_TRUE(page.dark(Left + 3.6, y) || page.dark(Left + 3.3, y) ||
                    page.dark(Left + 3.9, y))
            << "gap in the vertical rule at y = " << y;
    }
    // The horizontal rule runs across its five cells without a gap.
    int rowOfRule = -1;
    for (double y = Top; y < Top + 12 && rowOfRule < 0; y += 0.25) {
        if (page.dark(Left + 5 * 7.2 + 3.6, y)) {
            rowOfRule = static_cast<int>(y * 4);
        }
    }
    ASSERT_GE(rowOfRule, 0);
    for (double x = Left + 5 * 7.2 + 0.25; x < Left + 10 * 7.2 - 0.25; x += 0.25) {
        EXPECT_TRUE(page.dark(x, rowOfRule / 4.0) || page.dark(x, rowOfRule / 4.0 + 0.25))
            << "gap in the horizontal rule at x = " << x;
    }
    // "ä" has ink above the x-height where "a" has none; below it they agree.
    const double a = Left + 2 * 7.2;
    const double umlaut = Left + 3 * 7.2;
    EXPECT_EQ(inkIn(page, a, Top, a + 7.2, Top + 2.5), 0);
    EXPECT_GT(inkIn(page, umlaut, Top, umlaut + 7.2, Top + 2.5), 4);
    EXPECT_GT(inkIn(page, a, Top + 4, a + 7.2, Top + 9), 10);
}

TEST(PdfPages, EpsonDotsAtTheirSizeAndPlace) {
    // One band: 8 columns of the top four pins, then 8 of the bottom four.
    std::string stream =
        "\x1b"
        "3\x18\r\n\x1bK\x10\x00"s;
    stream += std::string(8, '\xF0') + std::string(8, '\x0F');
    const GreyPage page = rasterise(pdfOf(stream, "epson"), 288);
    const double x = Left;
    const double y = Top + 8;  // after the band's line feed
    // Each block is 8 x 1.2 points wide and 4 points high.
    EXPECT_TRUE(page.dark(x + 0.3, y + 0.3));
    EXPECT_TRUE(page.dark(x + 9.3, y + 3.7));
    EXPECT_FALSE(page.dark(x + 9.9, y + 2));
    EXPECT_FALSE(page.dark(x + 5, y + 4.3));
    EXPECT_TRUE(page.dark(x + 9.9, y + 4.3));
    EXPECT_TRUE(page.dark(x + 19.0, y + 7.7));
    EXPECT_FALSE(page.dark(x + 19.4, y + 6));
    EXPECT_FALSE(page.dark(x + 5, y - 0.3));
    EXPECT_FALSE(page.dark(x + 15, y + 8.3));
    EXPECT_FALSE(page.dark(x - 0.3, y + 2));
}

TEST(PdfPages, PclRasterAtItsResolution) {
    // 20 rows of one black byte, then 20 rows with the black byte one further right, at
    // 150 dpi: a dot is 0.48 points.
    std::string stream = "\x1b*t150R\x1b*r1A";
    for (int r = 0; r < 20; ++r) {
        stream += std::string("\x1b*b2W") + '\xFF' + '\x00';
    }
    for (int r = 0; r < 20; ++r) {
        stream += std::string("\x1b*b2W") + '\x00' + '\xFF';
    }
    stream += "\x1b*rB\f";
    const GreyPage page = rasterise(pdfOf(stream, "pcl"), 300);
    const double dot = 72.0 / 150;
    EXPECT_TRUE(page.dark(Left + 0.5 * dot, Top + 0.5 * dot));
    EXPECT_TRUE(page.dark(Left + 7.5 * dot, Top + 19.5 * dot));
    EXPECT_FALSE(page.dark(Left + 8.5 * dot, Top + 10 * dot));
    EXPECT_FALSE(page.dark(Left + 4 * dot, Top + 20.5 * dot));
    EXPECT_TRUE(page.dark(Left + 8.5 * dot, Top + 20.5 * dot));
    EXPECT_TRUE(page.dark(Left + 15.5 * dot, Top + 39.5 * dot));
    EXPECT_FALSE(page.dark(Left + 16.5 * dot, Top + 30 * dot));
    EXPECT_FALSE(page.dark(Left + 12 * dot, Top + 40.5 * dot));
}

TEST(PdfPages, EveryPageOnItsSheet) {
    const auto pdf = pdfOf(
        "one\fleft\x1b"
        "E",
        "sheets", Letter);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    const GreyPage page = rasterise(pdf, 72, 2);
    EXPECT_EQ(page.width, 612);
    EXPECT_EQ(page.height, 792);
}

}  // namespace
}  // namespace veltrix::printing
