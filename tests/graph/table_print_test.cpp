// The printed table: pictures, heading lines, empty lines before every tenth pair, CR LF,
// the printer-ready questions and Esc during the printout.
#include "graph/table_print.h"

#include <filesystem>

#include "graph_fixture.h"
#include "table_test_world.h"
#include "ui/keys.h"

namespace veltrix {
namespace {

using testing::setCountedPairs;
using testing::setPairs;
using testing::TableWorld;

TEST(PictureText, RoundsAlignsAndMarksOverflow) {
    struct Case {
        double value;
        const char* picture;
        const char* text;
    };
    // The sign uses one of the picture's places, so negative numbers keep the column width. 1.0e12
    // needs 13 digits where the picture has 9: it is written in full with a % in front and becomes
    // wider than the picture.
    const Case cases[] = {
        {static_cast<double>(-12345.6789f), "#########.###", "   -12345.679"},
        {0.0, "#########.###", "        0.000"},
        {2.0005, "#########.###", "        2.001"},
        {-0.25, "#########.###", "       -0.250"},
        {1.0e12, "#########.###", "%1000000000000.000"},
        {7, "#####", "    7"},
        {300, "#####", "  300"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureText(c.value, c.picture), c.text) << c.value;
    }
}

// Gives the data set a full set of labels, so the heading lines can be compared literally. Printer
// output goes to a file only after usePrinterFile has been called.
class PrintTableTest : public TableWorld {
  protected:
    PrintTableTest() {
        label(Title, "Titration");
        label(Date, "01.03.1991");
        label(ExtraText1, "HCl");
        label(ExtraText2, "NaOH");
        label(XName, "Volumen");
        label(XUnit, "ml");
        label(YName, "pH-Wert");
        label(YUnit, "pH");
    }
    void usePrinterFile() {
        // The process id in the name keeps test processes that run side by side apart. An old file
        // is removed first, so output of an earlier round cannot be taken for new output.
        lpt = std::filesystem::path(::testing::TempDir()) /
              ("veltrix_table_" + std::to_string(::getpid()) + ".prn");
        std::filesystem::remove(lpt);
        machine.printerPort(1) =
            PrinterPort(PrinterDestination{PrinterDestination::Kind::File, lpt.string()});
    }
    std::string printed() {
        // Without the flush, bytes still held by the port would be missing from the file when it
        // is read.
        machine.printerPort(1).flush();
        return testing::readHostFile(lpt);
    }
    std::filesystem::path lpt;
};

TEST_F(PrintTableTest, HeadingsPairsAndEmptyLinesBeforeEveryTenthPair) {
    setCountedPairs(set(), 25);
    set().xValues[3] = -12345.6789f;
    const std::string m(20, ' ');
    const std::string rule = m + std::string(37, '-');
    const std::vector<std::string> head = printedTableHead(set());
    // The size is asserted first because the lines below index into the vector.
    ASSERT_EQ(head.size(), 12u);
    EXPECT_EQ(head[0], "");
    EXPECT_EQ(head[2], rule);
    EXPECT_EQ(head[3], m + "Titration            \xB3  01.03.1991  ");
    EXPECT_EQ(head[5], m + "Titration von: HCl         ");
    EXPECT_EQ(head[6], m + "          mit: NaOH        ");
    EXPECT_EQ(head[8], m + "  Nr. \xB3 Volumen      \xB3  pH-Wert     ");
    EXPECT_EQ(head[10], m + "      \xB3 ml           \xB3  pH          ");
    EXPECT_EQ(head[11], rule);
    EXPECT_EQ(printedPairLine(set(), 3), m + "    3 \xB3    -12345.679 \xB3        30.000");

    usePrinterFile();
    // Enter accepts the answer offered by the printer question, which starts the printout.
    script("Enter");
    printTable(ui);
    std::string expected;
    for (const std::string& line : head) {
        expected += line + "\r\n";
    }
    for (int i = 1; i <= 25; ++i) {
        // For 25 pairs this puts an empty line before pairs 10 and 20 and nowhere else.
        expected += (i % 10 == 0 ? "\r\n" : "") + printedPairLine(set(), i) + "\r\n";
    }
    // printerReady's probe bytes come first.
    EXPECT_EQ(printed(), std::string(" \b") + expected);
    // The printout must not end with a form feed, so the paper stays where the table stops.
    EXPECT_EQ(printed().find('\f'), std::string::npos);
}

TEST_F(PrintTableTest, AnswersThatPrintNothing) {
    setCountedPairs(set(), 3);
    // Esc and n in either case all decline. Not even the probe bytes may reach the port, hence the
    // comparison with an empty string.
    for (const char* keys : {"Esc", "\"n\"", "\"N\""}) {
        usePrinterFile();
        script(keys);
        printTable(ui);
        EXPECT_EQ(printed(), "") << keys;
    }
}

TEST_F(PrintTableTest, EscDuringThePrintoutStopsAfterThatPair) {
    setCountedPairs(set(), 200);
    usePrinterFile();
    // The first key starts the printout, the second is found while it runs. With 200 pairs there
    // is plenty left to cut off, so the test does not depend on the exact pair where it stops.
    script("Enter Esc");
    printTable(ui);
    const std::string out = printed();
    EXPECT_NE(out.find(printedPairLine(set(), 1)), std::string::npos);
    EXPECT_EQ(out.find(printedPairLine(set(), 200)), std::string::npos);
}

TEST_F(PrintTableTest, PrinterOffAsksUntilEsc) {
    machine.printerPort(1) = PrinterPort(PrinterDestination{PrinterDestination::Kind::None, {}});
    // Any key asks again, Esc gives up: both keys are taken.
    script("\"x\" Esc");
    std::string answer = "J";
    waitForPrinter(ui, answer);
    EXPECT_EQ(answer, "\x1b");
    // The script throws when a key is wanted and none is left, which proves that both keys were
    // read.
    EXPECT_THROW(waitKey(ui), ScriptEnded);
    answer = "n";
    // With the script used up, any attempt to read a key would throw, so this also shows that the
    // answer n returns without asking.
    waitForPrinter(ui, answer);
    EXPECT_EQ(answer, "n");
}

TEST_F(PrintTableTest, NoPairsNoQuestion) {
    // The data set has no pairs, and the Enter is there for the message that replaces the printer
    // question.
    script("Enter");
    printTable(ui);
    EXPECT_TRUE(buzzed());
}

}  // namespace
}  // namespace veltrix
