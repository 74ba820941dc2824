// A start-up whose page store cannot be written reports the error and still reaches the
// menu, instead of ending the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "frontends/headless/headless_backend.h"
#include "frontends/headless/script.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

TEST(StartUp, AnUnwritableRamDiskIsReportedAndTheMenuStillOpens) {
    const fs::path dir = fs::path(::testing::TempDir()) / "veltrix_startup_failure";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
                  dir / "VEL-DAT.dat");
    // A plain file where the RAM disk's directory should be: nothing can be written there.
    std::ofstream(dir / "not-a-directory") << "x";

    struct Run {
        HeadlessBackend backend;
        std::unique_ptr<Machine> machine;
        explicit Run(const MachineConfig& config, const std::string& keys) {
            for (auto& item : parseScript(keys)) {
                backend.add(std::move(item));
            }
            machine = std::make_unique<Machine>(backend, config);
            Program program(*machine);
            try {
                program.run();
            } catch (const ScriptEnded&) {
            }
        }
    };
    MachineConfig config;
    config.startDirectory = dir.string();
    config.ramDiskDirectory = (dir / "not-a-directory").string();
    for (auto& p : config.printers) {
        p = {PrinterDestination::Kind::Discard, {}};
    }
    const Run reported(config, "");
    bool errorShown = false;
    for (int row = 1; row <= 25; ++row) {
        const std::string text = reported.machine->screen().rowText(row);
        errorShown = errorShown || text.find("Laufwerk nicht bereit") != std::string::npos;
    }
    EXPECT_TRUE(errorShown);

    const Run afterKey(config, "Space");
    EXPECT_EQ(afterKey.machine->screen().rowText(1, 1, 2), "BD");
    EXPECT_EQ(afterKey.machine->screen().rowText(3, 4, 17), "DatensatzWechseln");
}

}  // namespace
}  // namespace veltrix
