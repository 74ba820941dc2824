// What the terminal backend costs per keystroke and at start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "core/cp437.h"
#include "frontends/terminal/cell_glyphs.h"
#include "frontends/terminal/fd_io.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/picture_presenter.h"
#include "frontends/terminal/screen_writer.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"
#include "machine/text_screen.h"

namespace {

using namespace veltrix;
using namespace veltrix::terminal;

void drawDesktop(TextScreen& s) {
    for (int row = 2; row <= 24; ++row) {
        s.printAt(std::string(80, '\xB0'), row, 1, 0x19);
    }
    s.printAt(std::string(80, ' '), 1, 1, 0x70);
    s.printAt("Messgröße  Datei  Graphik  Auswertung   Optionen  Ende  F1=Hilfe"_cp, 1, 4, 0x70);
    s.printAt(std::string(80, ' '), 25, 1, 0x30);
}

void drawPullDown(TextScreen& s, int highlight) {
    constexpr int top = 2, left = 14, bottom = 12, right = 40;
    s.clearRegion(top, left, bottom, right, 0x70);
    s.drawBox(top, left, bottom, right, 1, 0x70);
    for (int i = 1; i < bottom - top; ++i) {
        const int attr = i == highlight ? 0x1F : 0x70;
        s.paintRegion(top + i, left + 1, top + i, right - 1, attr);
        s.printAt("Eintrag Nummer " + std::to_string(i), top + i, left + 2, attr);
        s.printAt("E", top + i, left + 2, i == highlight ? 0x1E : 0x74);
    }
    s.paintRegion(top + 1, right + 1, bottom + 1, right + 2, 0x08);
    s.paintRegion(bottom + 1, left + 2, bottom + 1, right + 2, 0x08);
}

// The least a terminal can be sent for the changed cells: a cursor position per run of
// changed cells, a colour change where the colours change, and the characters.
std::size_t leastBytes(const TextFrame& before, const TextFrame& after, bool trueColour) {
    const std::size_t position = 7;
    const std::size_t colours = trueColour ? 36 : 8;
    std::size_t bytes = 0;
    int lastAttr = -1;
    for (int row = 0; row < TextRows; ++row) {
        bool inRun = false;
        for (int column = 0; column < TextColumns; ++column) {
            const auto i = static_cast<std::size_t>(row * TextColumns + column);
            if (before.cells[i] == after.cells[i]) {
                inRun = false;
                continue;
            }
            if (!inRun) {
                bytes += position;
                inRun = true;
            }
            if (cellAttr(after.cells[i]) != lastAttr) {
                bytes += colours;
                lastAttr = cellAttr(after.cells[i]);
            }
            bytes += cellGlyphs[cellChar(after.cells[i])].size;
        }
    }
    return bytes;
}

std::size_t glyphBytes(const TextFrame& before, const TextFrame& after) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < after.cells.size(); ++i) {
        if (before.cells[i] != after.cells[i]) {
            bytes += cellGlyphs[cellChar(after.cells[i])].size;
        }
    }
    return bytes;
}

void BytesPerPullDownStep(benchmark::State& state) {
    const bool trueColour = state.range(0) != 0;
    ScreenWriter writer({trueColour ? ColourDepth::Direct : ColourDepth::Ansi16, true});
    TextScreen screen;
    drawDesktop(screen);
    drawPullDown(screen, 1);
    std::string out;
    writer.render(screen.frame(), true, out);
    std::size_t written = 0, least = 0, glyphs = 0, steps = 0;
    int highlight = 1;
    for (auto _ : state) {
        const TextFrame before = screen.frame();
        highlight = highlight % 10 + 1;
        drawPullDown(screen, highlight);
        out.clear();
        writer.render(screen.frame(), true, out);
        benchmark::DoNotOptimize(out.data());
        written += out.size();
        least += leastBytes(before, screen.frame(), trueColour);
        glyphs += glyphBytes(before, screen.frame());
        ++steps;
    }
    state.counters["bytes_per_key"] = static_cast<double>(written) / static_cast<double>(steps);
    state.counters["vs_least"] = static_cast<double>(written) / static_cast<double>(least);
    state.counters["vs_glyphs"] = static_cast<double>(written) / static_cast<double>(glyphs);
    state.counters["cells_skipped"] = static_cast<double>(writer.counters().cellsSkipped);
}
BENCHMARK(BytesPerPullDownStep)->Arg(1)->Arg(0);

// A key from its bytes to the frame written out: decode, change the screen, diff, write.
void KeyToFlushedFrame(benchmark::State& state) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    ScreenWriter writer({ColourDepth::Direct, true});
    KeyDecoder decoder;
    TextScreen screen;
    drawDesktop(screen);
    drawPullDown(screen, 1);
    std::string out;
    writer.render(screen.frame(), true, out);
    int highlight = 1;
    std::int64_t t = 0;
    for (auto _ : state) {
        decoder.feed("\x1b[B", ++t);
        const auto event = decoder.takeEvent();
        benchmark::DoNotOptimize(event);
        highlight = highlight % 10 + 1;
        drawPullDown(screen, highlight);
        out.clear();
        writer.render(screen.frame(), true, out);
        writeAll(devNull, out);
    }
    ::close(devNull);
}
BENCHMARK(KeyToFlushedFrame)->Unit(benchmark::kMicrosecond);

// From nothing to the first full frame written: writer set-up, all 2000 cells, the write.
void FirstFullFrame(benchmark::State& state) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    TextScreen screen;
    drawDesktop(screen);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ScreenWriter writer({ColourDepth::Direct, true});
        std::string out;
        writer.render(screen.frame(), true, out);
        writeAll(devNull, out);
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    ::close(devNull);
}
BENCHMARK(FirstFullFrame)->Unit(benchmark::kMicrosecond);

// A graph page as the program draws one: axes with ticks, a curve of 300 crosses, a
// filled box and a title, on the 640 x 350 EGA page.
const GraphicsFrame& graphPage() {
    static GraphicsAdapter adapter = [] {
        GraphicsAdapter a(DisplayKind::Ega);
        a.setMode(ScreenMode::Ega640x350);
        const double scaleY = 350 / 200.0;
        auto y = [&](int ly) { return static_cast<int>(std::lround(ly * scaleY)); };
        a.drawLine(110, y(20), 110, y(170));
        a.drawLine(110, y(170), 629, y(170));
        for (int p = 0; p <= 50; ++p) {
            a.drawLine(p % 5 == 0 ? 100 : 105, y(170 - 3 * p), 109, y(170 - 3 * p));
            a.drawLine(110 + 10 * p, y(p % 5 == 0 ? 174 : 172), 110 + 10 * p, y(170));
        }
        for (int i = 0; i < 300; ++i) {
            const int px = 110 + i * 5 / 3;
            const int py = y(170 - static_cast<int>(150.0 / (1.0 + std::exp(-(i - 150) / 20.0))));
            a.drawLine(px - 2, py + 1, px + 2, py - 1);
            a.drawLine(px + 2, py + 1, px - 2, py - 1);
        }
        a.fillBox(400, 20, 500, 80, 9);
        a.drawText(1, 10, "Titration  -  Salzs\x84ure");
        return a;
    }();
    return adapter.frame();
}

// One changed page made into terminal output by each method, for cells of 10 x 20 pixels
// (the page is shown 800 x 500). The page changes a pixel each time, so nothing is skipped.
void PictureOfAPage(benchmark::State& state) {
    const auto method = static_cast<PictureMethod>(state.range(0));
    GraphicsFrame page = graphPage();
    PicturePresenter presenter;
    PictureSetup setup;
    setup.choice.method = method;
    setup.cellWidth = 10;
    setup.cellHeight = 20;
    setup.terminalRows = 40;
    presenter.setup(setup);
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        page.pixels[0] ^= 1;
        out.clear();
        presenter.show(page, out);
        benchmark::DoNotOptimize(out.data());
        bytes = out.size();
    }
    state.SetLabel(std::string(nameOf(method)));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PictureOfAPage)
    ->Arg(static_cast<int>(PictureMethod::Kitty))
    ->Arg(static_cast<int>(PictureMethod::Sixel))
    ->Arg(static_cast<int>(PictureMethod::Symbols))
    ->Unit(benchmark::kMillisecond);

// The same page presented again: only the hash is computed.
void UnchangedPage(benchmark::State& state) {
    const GraphicsFrame& page = graphPage();
    PicturePresenter presenter;
    PictureSetup setup;
    setup.choice.method = PictureMethod::Kitty;
    presenter.setup(setup);
    std::string out;
    presenter.show(page, out);
    for (auto _ : state) {
        out.clear();
        presenter.show(page, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(UnchangedPage)->Unit(benchmark::kMicrosecond);

}  // namespace
