// Windows that close must leave the screen exactly as it was: every character and every
// attribute of the 2000 cells, compared between a run that stops before the window opens
// and one that opens it and closes it again.
#include <gtest/gtest.h>

#include <filesystem>

#include "runner/scripted_run.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

std::array<CellWord, TextRows * TextColumns> screenAfter(const std::string& keys) {
    const fs::path dir = fs::path(::testing::TempDir()) / "veltrix_screen_restore";
    fs::create_directories(dir);
    fs::copy_file(fs::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
                  dir / "VEL-DAT.dat", fs::copy_options::overwrite_existing);
    RunOptions options;
    options.directory = dir.string();
    options.script = keys;
    ScriptedRun run(options);
    run.run();
    return run.machine().screen().frame().cells;
}

TEST(ScreenRestore, ClosedWindowsLeaveEveryCellAsItWas) {
    struct Case {
        const char* before;
        const char* open;   // the window is shown
        const char* close;  // and left again
        const char* what;
    };
    const Case cases[] = {
        {"Left \"V\"", "Left \"V\" Enter", "Space", "version screen"},
        {"Left", "Left Enter", "Space", "main menu help"},
        {"Left \"E\"", "Left \"E\" Enter", "Space", "input help"},
        {"Left \"A\"", "Left \"A\" Enter", "Space", "choice help"},
        // "Datei" / "Daten Laden": the extension question, left with Esc.
        {"Right", "Right Enter", "Esc", "input dialog"},
    };
    for (const auto& c : cases) {
        const auto before = screenAfter(c.before);
        EXPECT_NE(screenAfter(c.open), before) << c.what << " did not open";
        const auto after = screenAfter(std::string(c.open) + " " + c.close);
        for (std::size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(before[i], after[i])
                << c.what << ": row " << i / 80 + 1 << ", column " << i % 80 + 1;
        }
    }
}

}  // namespace
}  // namespace veltrix
