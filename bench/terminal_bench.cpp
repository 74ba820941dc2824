// What the terminal backend costs per keystroke and at start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "core/cp437.h"
#include "frontends/terminal/cell_glyphs.h"
#include "frontends/terminal/fd_io.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/screen_writer.h"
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
    ScreenWriter writer({trueColour, true});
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
    ScreenWriter writer({true, true});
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
        ScreenWriter writer({true, true});
        std::string out;
        writer.render(screen.frame(), true, out);
        writeAll(devNull, out);
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    ::close(devNull);
}
BENCHMARK(FirstFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
