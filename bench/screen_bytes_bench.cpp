// Bytes sent to the terminal per step of a 30-key menu session, in each colour depth, next
// to what ncurses sends for the same frames (TERM=xterm-256color, one colour pair per PC
// foreground and background, one refresh per step). Counted, not timed: the time per
// iteration is the whole session.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ncursesw/curses.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "frontends/terminal/screen_writer.h"
#include "runner/scripted_run.h"

namespace veltrix {
namespace {

using terminal::ColourDepth;

// The frames of the session after each key.
const std::vector<TextFrame>& sessionFrames() {
    static const std::vector<TextFrame> frames = [] {
        static const char* const keys[] = {"Down", "Down", "Down", "Up",   "Right",
                                           "Down", "Home", "End",  "Left", "Down"};
        const auto dir = std::filesystem::temp_directory_path() / "veltrix_screen_bytes_bench";
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(
            std::filesystem::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
            dir / "VEL-DAT.dat", std::filesystem::copy_options::overwrite_existing);
        std::vector<TextFrame> result;
        std::string script;
        for (int step = 0; step <= 30; ++step) {
            RunOptions options;
            options.directory = dir.string();
            options.mouse = false;
            options.script = script;
            ScriptedRun run(options);
            run.run();
            result.push_back(run.machine().screen().frame());
            script += keys[step % 10];
            script += ' ';
        }
        return result;
    }();
    return frames;
}

// The PC's colour order to the curses colours.
int cursesColour(int pc) {
    const int low = ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
    return low | (pc & 8);
}

// ncurses drawing the frames into a file; the bytes of each refresh.
std::vector<std::size_t> ncursesBytes(const std::vector<TextFrame>& frames) {
    std::setlocale(LC_ALL, "C.UTF-8");
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    FILE* out = std::tmpfile();
    FILE* in = std::fopen("/dev/null", "r");
    SCREEN* screen = newterm("xterm-256color", out, in);
    set_term(screen);
    start_color();
    for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            init_pair(static_cast<short>(1 + fg * 8 + bg), static_cast<short>(cursesColour(fg)),
                      static_cast<short>(cursesColour(bg)));
        }
    }
    curs_set(0);
    std::vector<std::size_t> bytes;
    long before = 0;
    refresh();
    std::fflush(out);
    before = std::ftell(out);
    struct stat st {};
    for (const TextFrame& frame : frames) {
        for (int row = 0; row < TextRows; ++row) {
            for (int column = 0; column < TextColumns; ++column) {
                const CellWord w =
                    frame.cells[static_cast<std::size_t>(row * TextColumns + column)];
                const int attr = cellAttr(w);
                char32_t cp = cp437ToUnicodeTable[cellChar(w)];
                wchar_t text[2] = {static_cast<wchar_t>(cp == 0 ? U' ' : cp), 0};
                cchar_t cell{};
                setcchar(&cell, text, A_NORMAL,
                         static_cast<short>(1 + (attr & 0x0F) * 8 + ((attr >> 4) & 0x07)), nullptr);
                mvadd_wch(row, column, &cell);
            }
        }
        refresh();
        fstat(fileno(out), &st);
        bytes.push_back(static_cast<std::size_t>(st.st_size - before));
        before = st.st_size;
    }
    endwin();
    delscreen(screen);
    std::fclose(out);
    std::fclose(in);
    return bytes;
}

void ScreenBytesAgainstNcurses(benchmark::State& state) {
    const auto depth = static_cast<ColourDepth>(state.range(0));
    const auto& frames = sessionFrames();
    static const std::vector<std::size_t> curses = ncursesBytes(frames);
    std::size_t ours = 0;
    std::size_t theirs = 0;
    std::size_t worstStep = 0;
    double worstRatio = 0;
    for (auto _ : state) {
        terminal::WriterOptions options;
        options.depth = depth;
        terminal::ScreenWriter writer(options);
        ours = theirs = 0;
        worstRatio = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            std::string out;
            writer.render(frames[i], true, out);
            benchmark::DoNotOptimize(out.data());
            ours += out.size();
            theirs += curses[i];
            if (i > 0 && curses[i] > 0) {
                const double ratio =
                    static_cast<double>(out.size()) / static_cast<double>(curses[i]);
                if (ratio > worstRatio) {
                    worstRatio = ratio;
                    worstStep = i;
                }
            }
        }
    }
    state.SetLabel(std::string(terminal::nameOf(depth)));
    state.counters["bytes_total"] = static_cast<double>(ours);
    state.counters["bytes_per_step"] =
        static_cast<double>(ours) / static_cast<double>(frames.size() - 1);
    state.counters["ncurses_total"] = static_cast<double>(theirs);
    state.counters["vs_ncurses"] = static_cast<double>(ours) / static_cast<double>(theirs);
    state.counters["worst_step_vs_ncurses"] = worstRatio;
    state.counters["worst_step"] = static_cast<double>(worstStep);
}
BENCHMARK(ScreenBytesAgainstNcurses)
    ->Arg(static_cast<int>(ColourDepth::Ansi16))
    ->Arg(static_cast<int>(ColourDepth::Palette256))
    ->Arg(static_cast<int>(ColourDepth::Direct))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrix
