// A backend that does nothing, for tests that need a Machine but no screen or input.
#pragma once

#include "machine/backend.h"

namespace veltrix::testing {

class GraphicsTestBackend : public Backend {
  public:
    void present(const Frame& frame) override {
        ++presents;
        lastWasGraphics = frame.graphics;
    }
    std::optional<InputEvent> pollEvent() override { return std::nullopt; }
    std::int64_t nowMicros() override { return now; }
    void waitUntil(std::int64_t deadlineMicros, bool) override { now = deadlineMicros; }
    void tone(int, std::int64_t) override {}
    bool hasMouse() override { return false; }

    int presents = 0;
    bool lastWasGraphics = false;
    std::int64_t now = 0;
};

}  // namespace veltrix::testing
