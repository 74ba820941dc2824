// A data folder of thousands of measurement files whose long names all need "~n" aliases on
// one stem: the whole program starts to its menu and opens the load list of them. The
// target is under 100 ms for 5000 files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runner/scripted_run.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

fs::path folderOfLongNames(int count) {
    const fs::path dir =
        fs::temp_directory_path() / ("veltrix_directory_bench_" + std::to_string(count));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
                  dir / "VEL-DAT.dat");
    for (int i = 0; i < count; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "Messreihe-Klasse-%05d.pha", i);
        std::ofstream(dir / name) << "x";
    }
    return dir;
}

void StartAndLoadList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path dir = folderOfLongNames(count);
    RunOptions options;
    options.directory = dir.string();
    options.script = "Right Enter \"pha\"";  // "Daten Laden": the list of the pH files
    for (auto _ : state) {
        ScriptedRun run(options);
        run.run();
        benchmark::DoNotOptimize(run.machine().screen().rowText(10));
    }
    state.SetItemsProcessed(state.iterations() * count);
    fs::remove_all(dir);
}
BENCHMARK(StartAndLoadList)->Arg(1600)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrix
