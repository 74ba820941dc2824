// A headless machine with the shared state and toolkit context for the graph tests, and the
// display metrics the start-up derives for each display type.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/app_state.h"
#include "frontends/headless/headless_backend.h"
#include "machine/machine.h"
#include "ui/ui.h"

namespace veltrix::testing {

inline void setDisplayMetrics(AppState& app, int monitorType) {
    app.monitorType = static_cast<std::int16_t>(monitorType);
    const bool cga = monitorType <= 1;
    app.charHeight = cga ? 8 : 14;
    app.textAreaHeight = cga ? 192 : 336;
    app.charWidth = monitorType == 2 ? 9 : 8;
    app.textAreaWidth = monitorType == 2 ? 711 : 632;
    app.pixelScaleX = monitorType == 2 ? 1.125f : 1.0f;
    app.pixelScaleY = cga ? 1.0f : 1.74f;
}

inline void setAxis(AppState& app, float xMin, float xMax, float yMin, float yMax) {
    AxisState& a = app.active().axis;
    a = {xMin, xMax, (xMax - xMin) / 10.0f, yMin, yMax, (yMax - yMin) / 10.0f};
}

inline DisplayKind displayOf(int monitorType) {
    return monitorType == 3 ? DisplayKind::Ega
                            : (monitorType == 2 ? DisplayKind::Hercules : DisplayKind::Cga);
}

inline std::string readHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeHostFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One program's world: drive C: and the RAM disk E: in fresh temporary directories.
struct GraphWorld {
    explicit GraphWorld(int monitorType = 3, bool mouse = false)
        : dir(makeDir()),
          backend(mouse),
          machine(backend, configFor(monitorType, dir, mouse)),
          ui(app, machine) {
        initialiseAppState(app, {1, 3, 1991});
        setDisplayMetrics(app, monitorType);
        app.pageBuffer[1].assign(monitorType == 2 ? 16001 : 8001, 0);
        app.pageBuffer[2].assign(monitorType == 2 ? 16001 : 8001, 0);
        int present = 0;
        machine.mouseReset(present);
        app.mousePresent = static_cast<std::int16_t>(present != 0 ? 1 : 0);
    }
    ~GraphWorld() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    GraphWorld(const GraphWorld&) = delete;
    GraphWorld& operator=(const GraphWorld&) = delete;

    std::filesystem::path driveC() const { return dir / "c"; }
    std::filesystem::path ramDisk() const { return dir / "e"; }

    static std::filesystem::path makeDir() {
        static int counter = 0;
        const auto d =
            std::filesystem::path(::testing::TempDir()) /
            ("veltrix_graph_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(d / "c");
        std::filesystem::create_directories(d / "e");
        return d;
    }
    static MachineConfig configFor(int monitorType, const std::filesystem::path& d,
                                   bool mouse = false) {
        MachineConfig c;
        c.display = displayOf(monitorType);
        c.mouse = mouse;
        c.startDirectory = (d / "c").string();
        c.ramDiskDirectory = (d / "e").string();
        c.drives = {{'E', (d / "e").string()}};
        return c;
    }

    std::filesystem::path dir;
    HeadlessBackend backend;
    Machine machine;
    AppState app;
    Ui ui;
};

}  // namespace veltrix::testing

namespace veltrix::testing {

// An extended key (scan code) as the keyboard delivers it: Up 72, Down 80.
inline void addExtendedKey(HeadlessBackend& backend, int scanCode) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.key = std::string(1, '\0') + static_cast<char>(scanCode);
    backend.add(e);
}
inline constexpr int UpKey = 72;
inline constexpr int DownKey = 80;

}  // namespace veltrix::testing
