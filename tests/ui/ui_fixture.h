// A toolkit on the headless machine with a mouse, and helpers to script input and read
// cells back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/app_state.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/headless/script.h"
#include "machine/machine.h"
#include "ui/ui.h"

namespace veltrix {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : machine(backend, config()), ui(app, machine) {
        initialiseAppState(app, CalendarDate{});
        int present = 0;
        machine.mouseReset(present);
        app.mousePresent = present != 0 ? 1 : 0;
        machine.mouseShow();
    }

    static MachineConfig config() {
        MachineConfig c;
        for (auto& p : c.printers) {
            p = {PrinterDestination::Kind::Discard, {}};
        }
        return c;
    }

    void script(const std::string& tokens) {
        for (auto& item : parseScript(tokens)) {
            backend.add(item);
        }
    }

    // Lets the program take whatever is left of the script, so that a case's last events
    // cannot reach the next case.
    void drainInput() {
        try {
            for (;;) {
                machine.readKey();
                int x = 0, y = 0, buttons = 0, count = 0;
                machine.mousePresses(1, buttons, count, x, y);
                machine.mousePresses(2, buttons, count, x, y);
                machine.mouseState(x, y, buttons);
            }
        } catch (const ScriptEnded&) {
        }
    }

    std::string text(int row, int column, int count) const {
        return machine.screen().rowText(row, column, count);
    }
    int attr(int row, int column) const { return machine.screen().attrAt(row, column); }
    // Every attribute of the columns of a row, or -1 when they differ.
    int attrOf(int row, int first, int last) const {
        const int a = attr(row, first);
        for (int c = first + 1; c <= last; ++c) {
            if (attr(row, c) != a) {
                return -1;
            }
        }
        return a;
    }

    HeadlessBackend backend{true};
    Machine machine;
    AppState app;
    Ui ui;
};

}  // namespace veltrix
