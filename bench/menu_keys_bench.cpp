// 10 000 menu keystrokes through the whole program on the headless backend: moving
// through the pull-downs and from menu to menu, as a user looking for an entry would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runner/scripted_run.h"

namespace veltrix {
namespace {

std::string menuWalk(int keystrokes) {
    static const char* const pattern[] = {"Down", "Down", "Down", "Up",   "Right",
                                          "Down", "Home", "End",  "Left", "Down"};
    std::string script;
    for (int i = 0; i < keystrokes; ++i) {
        script += pattern[i % 10];
        script += ' ';
    }
    return script;
}

void MenuKeystrokes(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "veltrix_menu_bench";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(
        std::filesystem::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
        dir / "VEL-DAT.dat", std::filesystem::copy_options::overwrite_existing);
    RunOptions options;
    options.directory = dir.string();
    options.script = menuWalk(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ScriptedRun run(options);
        run.run();
        benchmark::DoNotOptimize(run.state().activeSet);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MenuKeystrokes)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrix
