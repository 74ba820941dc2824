// The hard copies of the example titration's graph, run through the whole program, printed
// into PDF and rasterised again: every dot of the printer stream lands where the printer
// would put it (EPSON turned by 90 degrees, PCL upright), and nothing lands where the page
// shows background.
#include <gtest/gtest.h>

#include "graph/page_store.h"
#include "pdf_raster.h"
#include "printing/pdf_pages.h"
#include "printing/printer_language.h"
#include "runner/scripted_run.h"

namespace veltrix::printing {
namespace {

namespace fs = std::filesystem;

constexpr double Left = (595.2756 - 576.0) / 2;
constexpr double Top = 36.0;
constexpr int Width = 640;
constexpr int Height = 350;

struct HardCopy {
    std::string stream;
    GraphicsFrame page;  // the page the copy was made of
    fs::path pdf;
};

// Loads the example, draws axes and points on the EGA page and prints it with the
// settings file of the case (EPSON on port 1, or PCL 150 dpi on port 2).
HardCopy hardCopyOfExample(const std::string& name, const std::string& settingsCase, int port) {
    const fs::path dir = scratchDirectory(name);
    const fs::path source(VELTRIX_SOURCE_DIR);
    fs::copy_file(source / "examples" / "TITRHCL.PHA", dir / "TITRHCL.PHA");
    fs::copy_file(settingsCase.empty()
                      ? source / "tests/scenarios/VEL-DAT.dat"
                      : source / "tests/scenarios/cases/graph" / settingsCase / "files/VEL-DAT.dat",
                  dir / "VEL-DAT.dat");
    RunOptions options;
    options.directory = dir.string();
    options.script =
        "Right Enter \"pha\" Enter Space Right Right \"K\" Enter Enter Space \"r\" Enter";
    options.printerFiles = {{port, (dir / "copy.prn").string()}};
    HardCopy copy;
    {
        ScriptedRun run(options);
        run.run();
        copy.page = storedPageImage(run.program().ui(), 1);
    }
    copy.stream = readBytes(dir / "copy.prn");
    PrinterInterpreter printer(A4);
    printer.put(copy.stream);
    copy.pdf = dir / "copy.pdf";
    writeBytes(copy.pdf, pdfDocument(printer.takePages(), A4));
    return copy;
}

bool background(const GraphicsFrame& page, int x, int y) {
    return page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                       static_cast<std::size_t>(x)] == 0;
}

TEST(HardCopyPages, EpsonCopyTurnedOnTheSheet) {
    const HardCopy copy = hardCopyOfExample("epson_copy", "", 1);
    ASSERT_EQ(copy.page.width, Width);
    ASSERT_EQ(copy.page.height, Height);
    // ESC "3" 24, then 80 bands of CR LF ESC "K" 350 0 and 350 dot columns, then FF.
    const std::size_t band = 6 + Height;
    ASSERT_EQ(copy.stream.size(), 3 + 80 * band + 1);
    EXPECT_EQ(pdfPageCount(copy.pdf), 1);
    const GreyPage sheet = rasterise(copy.pdf, 360);
    int dots = 0;
    for (int b = 0; b < 80; ++b) {
        const double bandTop = Top + 8.0 * (b + 1);  // each band starts with a line feed
        for (int k = 0; k < Height; ++k) {
            const auto bits = static_cast<std::uint8_t>(copy.stream[3 + b * band + 6 + k]);
            for (int pin = 0; pin < 8; ++pin) {
                const bool dot = ((bits >> (7 - pin)) & 1) != 0;
                // Screen pixel (8b + pin, 349 - k): the screen's top at the paper's right.
                const int sx = 8 * b + pin;
                const int sy = Height - 1 - k;
                const double x = Left + 1.2 * k + 0.6;
                const double y = bandTop + pin + 0.5;
                ASSERT_EQ(sheet.dark(x, y), dot) << "screen pixel " << sx << "," << sy;
                if (background(copy.page, sx, sy)) {
                    ASSERT_FALSE(dot) << "ink on background at screen pixel " << sx << "," << sy;
                }
                dots += dot ? 1 : 0;
            }
        }
    }
    EXPECT_GT(dots, 2000);  // axes, ticks, labels and points
    // Nothing beyond the picture: 350 dot columns of 1/60 inch, 640 pins of 1/72 inch.
    EXPECT_FALSE(sheet.dark(Left + 1.2 * Height + 2, Top + 300));
    EXPECT_FALSE(sheet.dark(Left + 200, Top + 8 + Width + 2));
}

TEST(HardCopyPages, PclCopyUpright) {
    const HardCopy copy = hardCopyOfExample("pcl_copy", "print_pcl_lpt2", 2);
    const std::string start = "\x1b*t150R\x1b*r1A";
    const std::string row = "\x1b*b80W";
    ASSERT_EQ(copy.stream.substr(0, start.size()), start);
    const std::size_t rowBytes = row.size() + 80;
    ASSERT_EQ(copy.stream.size(), start.size() + Height * rowBytes + 4 + 1);
    const GreyPage sheet = rasterise(copy.pdf, 300);
    const double dot = 72.0 / 150;
    int dots = 0;
    for (int sy = 0; sy < Height; ++sy) {
        const std::size_t at = start.size() + static_cast<std::size_t>(sy) * rowBytes;
        ASSERT_EQ(copy.stream.substr(at, row.size()), row);
        for (int sx = 0; sx < Width; ++sx) {
            const auto bits = static_cast<std::uint8_t>(
                copy.stream[at + row.size() + static_cast<std::size_t>(sx / 8)]);
            const bool expected = ((bits >> (7 - sx % 8)) & 1) != 0;
            ASSERT_EQ(sheet.dark(Left + (sx + 0.5) * dot, Top + (sy + 0.5) * dot), expected)
                << "screen pixel " << sx << "," << sy;
            if (background(copy.page, sx, sy)) {
                ASSERT_FALSE(expected) << "ink on background at screen pixel " << sx << "," << sy;
            }
            dots += expected ? 1 : 0;
        }
    }
    EXPECT_GT(dots, 2000);
    EXPECT_FALSE(sheet.dark(Left + Width * dot + 1, Top + 50));
    EXPECT_FALSE(sheet.dark(Left + 100, Top + Height * dot + 1));
}

}  // namespace
}  // namespace veltrix::printing
