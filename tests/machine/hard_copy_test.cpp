#include "machine/hard_copy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/program_error.h"
#include "graphics_test_backend.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"
#include "machine/printer.h"

namespace veltrix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A printer that collects what it is sent and runs out of paper after a number of bytes.
struct RecordingPrinter {
    Bytes bytes;
    int printer = 0;
    std::size_t paperFor = SIZE_MAX;

    PrinterSender sender() {
        return [this](int port, std::uint8_t byte) -> std::uint8_t {
            printer = port;
            bytes.push_back(byte);
            return bytes.size() >= paperFor ? printer_status::Selected | printer_status::PaperOut
                                            : printer_status::Ready;
        };
    }
};

void append(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// The 8 pixels from x = 8 * column of row y as a dot byte, straight from the pixels.
std::uint8_t dotsOf(const GraphicsAdapter& adapter, int column, int y) {
    std::uint8_t out = 0;
    for (int j = 0; j < 8; ++j) {
        if (adapter.pixel(8 * column + j, y) > 0) {
            out = static_cast<std::uint8_t>(out | (0x80 >> j));
        }
    }
    return out;
}

// A CGA page with shapes that tell left from right and top from bottom.
GraphicsAdapter cgaPicture() {
    GraphicsAdapter adapter(DisplayKind::Cga);
    adapter.setMode(ScreenMode::Cga640x200);
    adapter.drawLine(0, 0, 639, 199);
    adapter.drawBox(5, 7, 40, 30);
    adapter.fillBox(600, 180, 639, 199);
    adapter.drawText(3, 10, "Hallo");
    return adapter;
}

TEST(HardCopy, EpsonStreamOfATwoColourPageDoublesEachColumn) {
    const GraphicsAdapter adapter = cgaPicture();
    RecordingPrinter printer;
    int port = 2;
    hardCopy(adapter, "", port, -1, printer.sender());
    EXPECT_EQ(port, 2);
    EXPECT_EQ(printer.printer, 2);

    Bytes expected = {27, '3', 24};
    for (int column = 0; column < 80; ++column) {
        for (const int b : {13, 10, 27, int{'K'}, 144, 1}) {
            expected.push_back(static_cast<std::uint8_t>(b));
        }
        for (int y = 199; y >= 0; --y) {
            expected.push_back(dotsOf(adapter, column, y));
            expected.push_back(dotsOf(adapter, column, y));
        }
    }
    ASSERT_EQ(printer.bytes.size(), 3U + 80 * (6 + 400));
    EXPECT_EQ(printer.bytes, expected);
}

TEST(HardCopy, PclStreamAt150DotsPerInch) {
    const GraphicsAdapter adapter = cgaPicture();
    RecordingPrinter printer;
    int port = 1;
    hardCopy(adapter, "150", port, -1, printer.sender());
    EXPECT_EQ(port, 1);

    Bytes expected;
    append(expected, "\x1b*t150R\x1b*r1A");
    for (int y = 0; y < 200; ++y) {
        append(expected, "\x1b*b80W");
        for (int column = 0; column < 80; ++column) {
            expected.push_back(dotsOf(adapter, column, y));
        }
    }
    append(expected, "\x1b*rB");
    EXPECT_EQ(printer.bytes, expected);
}

TEST(HardCopy, HerculesAndEgaPagesPrint350RowsOfTheirWidth) {
    struct Case {
        ScreenMode mode;
        std::size_t epsonBytes;
        std::size_t pclBytes;
        std::string_view rowHeader;
    };
    for (const Case& c :
         {Case{ScreenMode::Hercules720x348, 3 + 90 * (6 + 350), 12 + 350 * (6 + 90) + 4,
               "\x1b*b90W"},
          Case{ScreenMode::Ega640x350, 3 + 80 * (6 + 350), 12 + 350 * (6 + 80) + 4, "\x1b*b80W"}}) {
        GraphicsAdapter adapter(DisplayKind::Ega);
        adapter.setMode(c.mode);
        adapter.setPixel(0, 0);
        int port = 1;
        RecordingPrinter epson;
        hardCopy(adapter, "", port, 0, epson.sender());
        ASSERT_EQ(epson.bytes.size(), c.epsonBytes);
        EXPECT_EQ((Bytes{epson.bytes.begin() + 3, epson.bytes.begin() + 9}),
                  (Bytes{13, 10, 27, 'K', 350 & 0xFF, 350 >> 8}));
        // The top row is read last in its band.
        EXPECT_EQ(epson.bytes[9 + 349], 0x80);
        EXPECT_EQ(epson.bytes[9 + 348], 0x00);

        RecordingPrinter pcl;
        hardCopy(adapter, "300", port, 0, pcl.sender());
        ASSERT_EQ(pcl.bytes.size(), c.pclBytes);
        EXPECT_EQ(std::string(pcl.bytes.begin() + 12, pcl.bytes.begin() + 18), c.rowHeader);
        EXPECT_EQ(pcl.bytes[18], 0x80);
        EXPECT_EQ(port, 1);
    }
}

TEST(HardCopy, HerculesRowsBeyondTheScreenComeFromTheBankTails) {
    GraphicsAdapter adapter(DisplayKind::Hercules);
    adapter.setMode(ScreenMode::Hercules720x348);
    adapter.writeByte(0x2000 + 90 * 87, 0xA5);  // row 349, first byte
    RecordingPrinter pcl;
    int port = 1;
    hardCopy(adapter, "150", port, 0, pcl.sender());
    const std::size_t row349 = 12 + 349 * (6 + 90) + 6;
    EXPECT_EQ(pcl.bytes[row349], 0xA5);
}

struct ShadingCase {
    int colour;
    std::uint8_t rows[4];  // dot bytes of the first four rows read
};

TEST(HardCopy, ShadingPrintsEgaColoursAsMovingDotPatterns) {
    const ShadingCase cases[] = {
        {1, {0x40, 0x04, 0x10, 0x01}},  {2, {0x8A, 0x15, 0x2A, 0x54}},
        {4, {0x77, 0xBB, 0xDD, 0xEE}},  {8, {0x00, 0x40, 0x00, 0x00}},
        {15, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const ShadingCase& c : cases) {
        GraphicsAdapter adapter(DisplayKind::Ega);
        adapter.setMode(ScreenMode::Ega640x350);
        adapter.fillBox(0, 0, 639, 349, c.colour);
        int port = 1;
        RecordingPrinter pcl;
        hardCopy(adapter, " 75", port, -1, pcl.sender());
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(pcl.bytes[12 + static_cast<std::size_t>(k) * 86 + 6], c.rows[k % 4])
                << "colour " << c.colour << " PCL row " << k;
        }
        // In each EPSON band the rows are read from the bottom, the cycle starting afresh.
        RecordingPrinter epson;
        hardCopy(adapter, "", port, -1, epson.sender());
        for (const std::size_t band : {0U, 1U, 79U}) {
            const std::size_t start = 3 + band * 356 + 6;
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(epson.bytes[start + k], c.rows[k])
                    << "colour " << c.colour << " band " << band << " row " << k;
            }
        }
        RecordingPrinter plain;
        hardCopy(adapter, " 75", port, 0, plain.sender());
        EXPECT_EQ(plain.bytes[12 + 6], 0xFF) << "unshaded: every coloured pixel is a dot";
    }
}

TEST(HardCopy, FourColourScreenShadesColoursOneAndTwo) {
    // Colour 1 takes the first byte of each row's group, colour 2 the second.
    const std::uint8_t colourOne[4] = {0x40, 0x04, 0x10, 0x01};
    const std::uint8_t colourTwo[4] = {0x8A, 0x15, 0x2A, 0x54};
    for (const int colour : {1, 2, 3}) {
        GraphicsAdapter adapter(DisplayKind::Cga);
        adapter.setMode(ScreenMode::Cga320x200);
        adapter.fillBox(0, 0, 319, 199, colour);
        int port = 3;
        RecordingPrinter pcl;
        hardCopy(adapter, "150", port, -1, pcl.sender());
        ASSERT_EQ(pcl.bytes.size(), 12 + 200 * (6 + 40) + 4U);
        EXPECT_EQ(std::string(pcl.bytes.begin() + 12, pcl.bytes.begin() + 18), "\x1b*b40W");
        for (std::size_t k = 0; k < 4; ++k) {
            const std::uint8_t expected = colour == 1   ? colourOne[k]
                                          : colour == 2 ? colourTwo[k]
                                                        : 0xFF;
            EXPECT_EQ(pcl.bytes[12 + k * 46 + 6], expected) << "colour " << colour;
        }
        RecordingPrinter plain;
        hardCopy(adapter, "150", port, 0, plain.sender());
        EXPECT_EQ(plain.bytes[12 + 6], 0xFF);

        RecordingPrinter epson;
        hardCopy(adapter, "", port, 0, epson.sender());
        ASSERT_EQ(epson.bytes.size(), 3 + 40 * (6 + 200U));
        EXPECT_EQ(epson.bytes[7], 200);
        EXPECT_EQ(epson.bytes[8], 0);
    }
}

TEST(HardCopy, FourColourPixelsMapToTheirOwnDots) {
    GraphicsAdapter adapter(DisplayKind::Cga);
    adapter.setMode(ScreenMode::Cga320x200);
    adapter.setPixel(0, 0, 3);
    adapter.setPixel(5, 0, 3);
    adapter.setPixel(9, 0, 3);
    RecordingPrinter pcl;
    int port = 1;
    hardCopy(adapter, "150", port, 0, pcl.sender());
    EXPECT_EQ(pcl.bytes[18], 0x84);
    EXPECT_EQ(pcl.bytes[19], 0x40);
}

TEST(HardCopy, ThePrintedPageIsTheVisibleOne) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    adapter.setMode(ScreenMode::Ega640x350);
    adapter.setActivePage(1);
    adapter.setPixel(0, 0, 15);
    int port = 1;
    RecordingPrinter shown0;
    hardCopy(adapter, "150", port, 0, shown0.sender());
    EXPECT_EQ(shown0.bytes[18], 0x00);
    adapter.setVisiblePage(1);
    RecordingPrinter shown1;
    hardCopy(adapter, "150", port, 0, shown1.sender());
    EXPECT_EQ(shown1.bytes[18], 0x80);
}

TEST(HardCopy, APrinterFaultStopsTheCopyAtOnce) {
    const GraphicsAdapter adapter = cgaPicture();
    for (const std::size_t failAt : {1U, 2U, 9U, 5000U, 17216U}) {
        for (const std::string_view resolution : {"", "150"}) {
            RecordingPrinter printer;
            printer.paperFor = failAt;
            int port = 1;
            hardCopy(adapter, resolution, port, 0, printer.sender());
            EXPECT_EQ(port, -1) << failAt;
            EXPECT_EQ(printer.bytes.size(), failAt) << "nothing after the failing byte";
        }
    }
}

TEST(HardCopy, TextModeSendsNothing) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    RecordingPrinter printer;
    int port = 2;
    hardCopy(adapter, "", port, -1, printer.sender());
    EXPECT_TRUE(printer.bytes.empty());
    EXPECT_EQ(port, 2);
}

TEST(HardCopy, MachinePortsCarryTheCopyAndTheFormFeed) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("veltrix_hard_copy_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "LPT1.PRN";
    std::filesystem::remove(file);
    testing::GraphicsTestBackend backend;
    MachineConfig config;
    config.startDirectory = dir.string();
    config.printers[0] = {PrinterDestination::Kind::File, file.string()};
    config.printers[1] = {PrinterDestination::Kind::None, ""};
    {
        Machine machine(backend, config);
        machine.setScreenMode(ScreenMode::Cga640x200);
        machine.graphics().setPixel(0, 199);
        int port = 1;
        hardCopy(machine, "", port, -1);
        EXPECT_EQ(port, 1);
        sendFormFeed(machine, port);

        int missing = 2;
        hardCopy(machine, "", missing, -1);
        EXPECT_EQ(missing, -1);
        int error = 0;
        try {
            sendFormFeed(machine, 2);
        } catch (const ProgramError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, 24) << "a printer that is not there times out";
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 3U + 80 * 406 + 1);
    EXPECT_EQ(bytes[9], 0x80);
    EXPECT_EQ(bytes[10], 0x80);
    EXPECT_EQ(bytes.back(), 12);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace veltrix
