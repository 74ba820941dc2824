// Mouse gestures whose events reach the program all at once, as a terminal sends them when
// the hand is quick: each poll of the driver then finds the next event already there.
#include <gtest/gtest.h>

#include <deque>

#include "frontends/headless/headless_backend.h"
#include "menu_fixture.h"
#include "ui/keys.h"
#include "ui/menu_bar.h"
#include "ui/pointer_cell.h"
#include "ui/pull_down.h"

namespace veltrix {
namespace {

// Every event is there at once; waiting only moves the clock.
class BurstBackend : public Backend {
  public:
    void add(InputKind kind, int row, int column, int button) {
        InputEvent e;
        e.kind = kind;
        e.button = button;
        e.position = {PointerPosition::Unit::Cell, column, row};
        events_.push_back(e);
    }
    void addKey(char ch) {
        InputEvent e;
        e.key = std::string(1, ch);
        events_.push_back(e);
    }
    void present(const Frame&) override {}
    std::optional<InputEvent> pollEvent() override {
        if (events_.empty()) {
            return std::nullopt;
        }
        InputEvent e = events_.front();
        events_.pop_front();
        return e;
    }
    std::int64_t nowMicros() override { return now_; }
    void waitUntil(std::int64_t deadline, bool wantsInput) override {
        if (events_.empty() && wantsInput && ++idleWaits_ > 1000) {
            throw ScriptEnded{};
        }
        now_ = std::max(now_ + 1, deadline);
    }
    void tone(int, std::int64_t) override {}
    bool hasMouse() override { return true; }

  private:
    std::deque<InputEvent> events_;
    std::int64_t now_ = 0;
    int idleWaits_ = 0;
};

class BurstInput : public ::testing::Test {
  protected:
    BurstInput() : machine(backend, config()), ui(app, machine), table(testMenus()) {
        initialiseAppState(app, CalendarDate{});
        int present = 0;
        machine.mouseReset(present);
        app.mousePresent = 1;
        machine.mouseShow();
        std::int16_t keep = 0;
        applyColourScheme(ui, keep);
        drawMenuBar(ui, table);
    }
    static MachineConfig config() {
        MachineConfig c;
        for (auto& p : c.printers) {
            p = {PrinterDestination::Kind::Discard, {}};
        }
        return c;
    }
    void click(int row, int column, int button) {
        backend.add(InputKind::ButtonDown, row, column, button);
        backend.add(InputKind::ButtonUp, row, column, button);
    }

    BurstBackend backend;
    Machine machine;
    AppState app;
    Ui ui;
    MenuTable table;
};

TEST_F(BurstInput, RightThenLeftClickIsEscHoweverFast) {
    click(12, 40, RightButtonBit);
    click(12, 40, LeftButtonBit);
    backend.addKey('x');
    EXPECT_EQ(waitKey(ui), "\x1b");
    EXPECT_EQ(waitKey(ui), "x");
}

TEST_F(BurstInput, AQuickClickOnAnEntryShowsItsHelpLineLikeASlowOne) {
    // "Datei": entry 2 "Daten Speichern" on row 4.
    int menu = 1;
    int item = 1;
    click(4, 20, LeftButtonBit);
    ASSERT_TRUE(pullDown(ui, table, menu, item));
    EXPECT_EQ(item, 2);
    EXPECT_EQ(machine.screen().rowText(25, 1, 8), "help 1.2");
}

}  // namespace
}  // namespace veltrix
