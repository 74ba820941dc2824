// The printer streams as pages: where characters and dots land, page breaks, and streams
// the printers would not understand.
#include "printing/printer_language.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/cp437.h"

namespace veltrix::printing {
namespace {

using namespace std::string_literals;

// The 8-inch line in the middle of an A4 sheet, half an inch from the top.
constexpr double Left = (595.2756 - 576.0) / 2;
constexpr double Top = 36.0;

std::vector<PrintedPage> printed(std::string_view bytes, Paper paper = A4) {
    PrinterInterpreter printer(paper);
    printer.put(bytes);
    return printer.takePages();
}

std::string textOf(const PrintedPage& page) {
    std::string out;
    for (const auto& c : page.characters) {
        out += static_cast<char>(c.code);
    }
    return out;
}

TEST(PrinterLanguage, TextLandsInItsCellsAtTenPerInchAndSixLinesPerInch) {
    // The ready probe (blank, backspace) prints nothing; the rule characters and umlauts
    // are code page 437 bytes.
    const auto pages =
        printed(" \b" + std::string("Sä│"_cp) + "\r\n\r\n" + std::string("  ─┼"_cp) + "\tX\bY");
    ASSERT_EQ(pages.size(), 1U);
    const auto& c = pages[0].characters;
    ASSERT_EQ(textOf(pages[0]), std::string("Sä│─┼XY"_cp));
    EXPECT_DOUBLE_EQ(c[0].x, Left);
    EXPECT_DOUBLE_EQ(c[0].y, Top);
    EXPECT_DOUBLE_EQ(c[2].x, Left + 2 * 7.2);
    EXPECT_DOUBLE_EQ(c[3].x, Left + 2 * 7.2);  // two lines down, after two blanks
    EXPECT_DOUBLE_EQ(c[3].y, Top + 24);
    EXPECT_DOUBLE_EQ(c[5].x, Left + 8 * 7.2);  // the tab stop at column 8
    EXPECT_DOUBLE_EQ(c[6].x, c[5].x);          // backspace: printed over it
}

TEST(PrinterLanguage, LineSpacingAndWrapping) {
    // ESC "3" n spaces lines n/216 inch; ESC "2" goes back to 1/6 inch.
    const auto pages = printed(
        "A\x1b"
        "3\x18\nB\x1b"
        "2\nC" +
        std::string(81, 'w'));
    const auto& c = pages.at(0).characters;
    EXPECT_DOUBLE_EQ(c[1].y, Top + 8);
    EXPECT_DOUBLE_EQ(c[2].y, Top + 20);
    // 80 characters fill the line; the 81st starts the next.
    EXPECT_DOUBLE_EQ(c[2 + 79].y, Top + 20);
    EXPECT_DOUBLE_EQ(c[2 + 80].y, Top + 32);
    EXPECT_DOUBLE_EQ(c[2 + 80].x, Left);
}

TEST(PrinterLanguage, PagesEndWithFormFeedOrAtTheFootOfTheSheet) {
    std::string lines;
    for (int i = 0; i < 70; ++i) {
        lines += "x\r\n";
    }
    // A4 takes 64 lines between half-inch margins, letter 60.
    for (const auto& [paper, perPage] : {std::pair{A4, 64U}, std::pair{Letter, 60U}}) {
        const auto pages = printed(lines, paper);
        ASSERT_EQ(pages.size(), 2U);
        EXPECT_EQ(pages[0].characters.size(), perPage);
        EXPECT_EQ(pages[1].characters.front().y, Top);
    }
    // Form feeds on an empty sheet give no empty pages.
    EXPECT_EQ(printed("\f\fa\fb\f\f").size(), 2U);
    EXPECT_TRUE(printed(" \b\r\n\f").empty());
}

TEST(PrinterLanguage, EpsonBitImagesAtTheirDensities) {
    struct Case {
        char command;
        double dotWidth;
    };
    for (const Case& k : {Case{'K', 1.2}, Case{'L', 0.6}, Case{'Y', 0.6}, Case{'Z', 0.3}}) {
        SCOPED_TRACE(k.command);
        const std::string stream =
            std::string("\x1b") + k.command + "\x04\x00"s + "\x80\x01\xFF\x00"s + "T";
        const auto pages = printed(stream);
        ASSERT_EQ(pages.size(), 1U);
        ASSERT_EQ(pages[0].images.size(), 1U);
        const DotImage& image = pages[0].images[0];
        EXPECT_EQ(image.columns, 4);
        EXPECT_EQ(image.rows, 8);
        EXPECT_DOUBLE_EQ(image.dotWidth, k.dotWidth);
        EXPECT_DOUBLE_EQ(image.dotHeight, 1.0);
        EXPECT_TRUE(image.dot(0, 0));  // bit 7: the top pin
        EXPECT_FALSE(image.dot(0, 1));
        EXPECT_TRUE(image.dot(1, 7));  // bit 0: the bottom pin
        for (int pin = 0; pin < 8; ++pin) {
            EXPECT_TRUE(image.dot(2, pin));
            EXPECT_FALSE(image.dot(3, pin));
        }
        // The head moved on by the image's width.
        EXPECT_DOUBLE_EQ(pages[0].characters.at(0).x, Left + 4 * k.dotWidth);
    }
    // ESC "*" m: mode 0 is the density of ESC "K".
    EXPECT_DOUBLE_EQ(printed("\x1b*\x00\x01\x00\xff"s).at(0).images.at(0).dotWidth, 1.2);
}

TEST(PrinterLanguage, BandsOneBelowTheOtherMakeOneImage) {
    std::string stream =
        "\x1b"
        "3\x18";
    for (int band = 0; band < 3; ++band) {
        stream += "\r\n\x1bK\x02\x00"s;
        stream += static_cast<char>(band == 1 ? 0xFF : 0x01);
        stream += '\x00';
    }
    const auto pages = printed(stream);
    ASSERT_EQ(pages.at(0).images.size(), 1U);
    const DotImage& image = pages[0].images[0];
    EXPECT_EQ(image.rows, 24);
    EXPECT_DOUBLE_EQ(image.y, Top + 8);
    EXPECT_TRUE(image.dot(0, 7));
    EXPECT_FALSE(image.dot(0, 6));
    for (int pin = 8; pin < 16; ++pin) {
        EXPECT_TRUE(image.dot(0, pin));
    }
    EXPECT_TRUE(image.dot(0, 23));
    EXPECT_FALSE(image.dot(1, 23));
}

TEST(PrinterLanguage, PclRasterRowsAtTheirResolution) {
    std::string stream =
        "\x1b"
        "E\x1b*t150R\x1b*r1A";
    stream += "\x1b*b2W\xF0\x0F";
    stream += "\x1b*b1Y";                // one blank row
    stream += "\x1b*b2m3W\x01\x80\xAA";  // PackBits: 2 literal bytes 80 AA... cut to 3 bytes
    stream += "\x1b*rB\f";
    const auto pages = printed(stream);
    ASSERT_EQ(pages.size(), 1U);
    ASSERT_EQ(pages[0].images.size(), 1U);
    const DotImage& image = pages[0].images[0];
    EXPECT_DOUBLE_EQ(image.dotWidth, 72.0 / 150);
    EXPECT_DOUBLE_EQ(image.x, Left);
    EXPECT_DOUBLE_EQ(image.y, Top);
    EXPECT_EQ(image.rows, 3);
    EXPECT_EQ(image.columns, 16);
    EXPECT_TRUE(image.dot(0, 0));
    EXPECT_FALSE(image.dot(4, 0));
    EXPECT_TRUE(image.dot(15, 0));
    for (int c = 0; c < 16; ++c) {
        EXPECT_FALSE(image.dot(c, 1));
    }
    EXPECT_TRUE(image.dot(0, 2));
    EXPECT_TRUE(image.dot(8, 2));
    EXPECT_FALSE(image.dot(9, 2));
}

TEST(PrinterLanguage, WhatItDoesNotKnowIsPassedOver) {
    struct Case {
        std::string stream;
        std::string text;
        const char* what;
    };
    const Case cases[] = {
        {"\x1bx\x01"
         "AB",
         "AB", "EPSON command with an argument"},
        {"\x1b(U\x01\x00\x0a"s
         "AB",
         "AB", "ESC/P 2 command with its length"},
        {"\x1b&l26a1O"
         "AB",
         "AB", "PCL page size and orientation"},
        {"\x1b%-12345X"
         "AB",
         "AB", "PCL language switch"},
        {"\x1b(s3W\x01\x02\x03"
         "AB",
         "AB", "PCL data block"},
        {"\x1b"
         "D\x08\x10\x00"s
         "AB",
         "AB", "tab stops up to NUL"},
        {"\x1b\x1b"
         "AB",
         "AB", "doubled ESC"},
        {"\x07\x0e\x0f\x12\x14"
         "AB",
         "AB", "control codes"},
    };
    for (const Case& k : cases) {
        const auto pages = printed(k.stream);
        ASSERT_EQ(pages.size(), 1U) << k.what;
        EXPECT_EQ(textOf(pages[0]), k.text) << k.what;
        EXPECT_DOUBLE_EQ(pages[0].characters[0].x, Left) << k.what;
    }
}

TEST(PrinterLanguage, CutOffImagesPrintAsFarAsTheyCame) {
    const auto epson = printed("\x1bK\x0a\x00\xff\xff\xff"s);
    ASSERT_EQ(epson.at(0).images.size(), 1U);
    EXPECT_EQ(epson[0].images[0].columns, 3);
    const auto pcl = printed("\x1b*t75R\x1b*r0A\x1b*b2W\xff\xff\x1b*b4W\xff");
    ASSERT_EQ(pcl.at(0).images.size(), 1U);
    EXPECT_EQ(pcl[0].images[0].rows, 2);
    EXPECT_TRUE(pcl[0].images[0].dot(7, 1));
}

TEST(PrinterLanguage, BinaryJunkNeverStopsIt) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 50; ++round) {
        std::string junk(4000, '\0');
        for (char& c : junk) {
            c = static_cast<char>(random() & 0xFF);
        }
        PrinterInterpreter printer(A4);
        printer.put(junk);
        printer.put("\x1b@\x1b*rB\r\nEND");
        const auto pages = printer.takePages();
        for (const auto& page : pages) {
            for (const auto& image : page.images) {
                EXPECT_LE(image.x + image.columns * image.dotWidth, A4.width + 1e-6);
                EXPECT_LE(image.y + image.rows * image.dotHeight, A4.height + 1e-6);
            }
        }
    }
}

}  // namespace
}  // namespace veltrix::printing
