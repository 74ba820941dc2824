// The options dialog through scripted keys and clicks: the choices shown and stored, the
// colour panel, the save question with its three ways out, and the Hercules notice.
#include "shell/options_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/cp437.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/headless/script.h"
#include "shell/options_rows.h"
#include "shell/settings_file.h"
#include "shell/settings_notice.h"
#include "ui/colours.h"
#include "ui/ui.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

std::string records(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += (v >= 0 ? " " : "") + std::to_string(v) + " \r\n";
    }
    return out;
}

// Serial port 0 and unused records with values of their own, as a sibling program leaves them.
const std::string Installed =
    records({3, 0, 5, 7, 1, 2, 1, 1, 0, 9, 2, 6, 3, 5, 1, 4, 4, 0, 11, -3});

struct OptionsDialog : ::testing::Test {
    explicit OptionsDialog(DisplayKind display = DisplayKind::Ega)
        : top(makeTop()), machine(backend, config(top, display)), ui(app, machine) {
        initialiseAppState(app, CalendarDate{5, 3, 1991});
        readSettings(Installed, app);
        std::int16_t keep = 1;
        applyColourScheme(ui, keep);
        app.currentMenuSlot = 6;
        int present = 0;
        machine.mouseReset(present);
        app.mousePresent = 1;
    }
    ~OptionsDialog() override { fs::remove_all(top); }

    static fs::path makeTop() {
        char pattern[] = "/tmp/veltrix-options-XXXXXX";
        fs::path path = ::mkdtemp(pattern);
        fs::create_directories(path / "c");
        fs::create_directories(path / "ram");
        return path;
    }
    static MachineConfig config(const fs::path& top, DisplayKind display) {
        MachineConfig c;
        for (auto& p : c.printers) {
            p = {PrinterDestination::Kind::Discard, {}};
        }
        c.display = display;
        c.startDirectory = (top / "c").string();
        c.ramDiskDirectory = (top / "ram").string();
        return c;
    }
    void script(const std::string& tokens) {
        for (auto& item : parseScript(tokens)) {
            backend.add(item);
        }
    }
    // Runs the dialog until the script is used up; false when it was still waiting then.
    bool run(const std::string& tokens) {
        script(tokens);
        try {
            optionsDialog(ui);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }
    bool settingsWritten() const { return fs::exists(top / "c" / "VEL-DAT.dat"); }
    std::string settingsFile() const {
        std::ifstream in(top / "c" / "VEL-DAT.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string text(int row, int column, int count) const {
        return machine.screen().rowText(row, column, count);
    }
    int attr(int row, int column) const { return machine.screen().attrAt(row, column); }

    fs::path top;
    HeadlessBackend backend{true};
    Machine machine;
    AppState app;
    Ui ui;
};

TEST(OptionRows, ChoicesFollowTheStoredValuesAndKeepWhatTheyCannotShow) {
    struct Case {
        int row;
        std::int16_t AppState::*field;
        std::int16_t stored;
        int choice;
    };
    const Case cases[] = {
        {1, &AppState::monochrome, 0, 1},    {1, &AppState::monochrome, 1, 2},
        {2, &AppState::beepOn, 1, 2},        {3, &AppState::converterPort, 888, 2},
        {3, &AppState::converterPort, 0, 0}, {4, &AppState::serialPort, 3, 3},
        {4, &AppState::serialPort, 0, 0},    {5, &AppState::printerPort, 2, 2},
        {6, &AppState::logitechMouse, 1, 2}, {6, &AppState::logitechMouse, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " stored " << c.stored);
        AppState app;
        app.*c.field = c.stored;
        EXPECT_EQ(optionChoiceOf(app, c.row), c.choice);
        applyOptionChoice(app, c.row, c.choice);
        EXPECT_EQ(app.*c.field, c.stored) << "back unchanged";
    }
    AppState app;
    applyOptionChoice(app, 3, 3);
    EXPECT_EQ(app.converterPort, 956);
    EXPECT_EQ(nextOptionChoice(4, 0), 1);
    EXPECT_EQ(nextOptionChoice(4, 3), 1);
    EXPECT_EQ(nextOptionChoice(6, 2), 1);
}

TEST(OptionRows, MenuColoursGoRoundOneToSix) {
    const std::pair<int, int> cases[] = {{1, 2}, {5, 6}, {6, 1}, {0, 1}, {8, 9}, {14, 15}, {15, 1}};
    for (const auto& [colour, next] : cases) {
        EXPECT_EQ(nextMenuColour(static_cast<std::int16_t>(colour)), next) << colour;
    }
}

TEST_F(OptionsDialog, ShowsTheSettingsAndMarksTheRowsItPasses) {
    EXPECT_FALSE(run(""));
    EXPECT_EQ(text(4, 13, 32), " Änderung einiger Einstellungen "_cp);
    EXPECT_EQ(text(10, 13, 33), "Benutzter Monitor  :   Farbe     ");
    EXPECT_EQ(text(12, 35, 6), " Ein  ");
    EXPECT_EQ(text(16, 35, 6), "      ") << "serial port 0 shows nothing";
    EXPECT_EQ(text(18, 35, 6), " LPT1 ");
    EXPECT_EQ(text(9, 60, 12), "Werte-Menue│"_cp);
    EXPECT_EQ(attr(9, 73), 2) << "sample of menu 0 in its colour on black";
    EXPECT_EQ(attr(21, 73), 4);
    EXPECT_EQ(attr(10, 12), 240);
    EXPECT_EQ(attr(10, 30), 240);

    EXPECT_FALSE(run("Down Down Down Right"));
    EXPECT_EQ(text(16, 35, 6), " COM1 ");
    EXPECT_EQ(attr(10, 12), 16 * app.boxColour) << "a row left behind";
    EXPECT_EQ(attr(16, 20), 240);
    EXPECT_EQ(app.serialPort, 0) << "nothing applied before Enter";
}

TEST_F(OptionsDialog, SavingUnchangedWritesBackTheRecordsRead) {
    EXPECT_TRUE(run("Enter \"j\""));
    EXPECT_EQ(settingsFile(), Installed);
}

TEST_F(OptionsDialog, EnterAppliesTheChoicesAndTheAnswerDecidesAboutTheFile) {
    // Beep off, COM1, converter 632, then "n".
    EXPECT_TRUE(run("Down Right Down Right Down Right Enter \"n\""));
    EXPECT_EQ(app.beepOn, 0);
    EXPECT_EQ(app.converterPort, 632);
    EXPECT_EQ(app.serialPort, 1);
    EXPECT_FALSE(settingsWritten());

    // Esc at the question comes back to the dialog with the applied values.
    EXPECT_FALSE(run("Down Down Down Right Enter Esc"));
    EXPECT_EQ(app.serialPort, 2);
    EXPECT_EQ(text(16, 35, 6), " COM2 ");
    EXPECT_EQ(attr(10, 12), 240) << "starts again on the first row";
    EXPECT_TRUE(run("Esc"));
    EXPECT_FALSE(settingsWritten());
}

TEST_F(OptionsDialog, EscDropsTheChoicesButKeepsPanelColours) {
    // Up from the first row reaches the last colour row; its colour 4 goes to 5.
    EXPECT_FALSE(run("Right Up Right"));
    EXPECT_EQ(attr(21, 73), 5);
    EXPECT_EQ(attr(21, 60), 240);
    EXPECT_EQ(attr(10, 12), 16 * app.boxColour);
    EXPECT_TRUE(run("Esc"));
    EXPECT_EQ(app.monochrome, 0);
    EXPECT_EQ(app.colourTable[7], 5);
    EXPECT_FALSE(settingsWritten());
}

TEST_F(OptionsDialog, MonochromeBringsItsOwnColoursAndHasNoPanel) {
    EXPECT_TRUE(run("Right Enter \"n\""));
    EXPECT_EQ(app.monochrome, 1);
    for (int menu = 1; menu <= 7; ++menu) {
        EXPECT_EQ(app.colourTable[static_cast<std::size_t>(menu)], 7) << menu;
    }
    // Without the panel Down from the last row wraps to the first, Up the other way.
    EXPECT_FALSE(run("Down Down Down Down Down Down"));
    EXPECT_NE(text(9, 60, 11), "Werte-Menue");
    EXPECT_EQ(attr(10, 12), 240);
    EXPECT_FALSE(run("Up"));
    EXPECT_EQ(attr(20, 12), 240);
    EXPECT_TRUE(run("Esc"));
}

TEST_F(OptionsDialog, ClicksSelectAdvanceAndAnswer) {
    // A click selects the beep row, a second one on it switches the beep off; a click on a
    // colour row selects it, another there changes its colour. Then "Enter" in the key
    // help, and the save button.
    EXPECT_TRUE(run("Click:12,20 Click:12,38 Click:11,65 Click:11,65 Click:8,13 Click:15,42"));
    EXPECT_EQ(app.colourTable[2], 1) << "colour 6 goes round to 1";
    EXPECT_EQ(app.beepOn, 0);
    ASSERT_TRUE(settingsWritten());
    const SettingsRecords saved = parseSettingsRecords(settingsFile());
    EXPECT_EQ(saved[7], 0);
    EXPECT_EQ(saved[11], 1);
}

TEST_F(OptionsDialog, ClickOnEscInTheKeyHelpOrOnTheNoButtonLeaves) {
    EXPECT_TRUE(run("Right Click:8,44"));
    EXPECT_EQ(app.monochrome, 0);
    // A right click with a left click right after it is Esc wherever it lands.
    EXPECT_TRUE(run("Right RClick:12,20 Click:12,20"));
    EXPECT_EQ(app.monochrome, 0);
    EXPECT_TRUE(run("Down Right Click:8,13 Click:17,42"));
    EXPECT_EQ(app.beepOn, 0);
    EXPECT_FALSE(settingsWritten());
    // A right click with a left click right after it is Esc wherever it lands.
    EXPECT_TRUE(run("Right RClick:12,20 Click:12,20"));
    EXPECT_EQ(app.monochrome, 0);
}

struct HerculesNotice : OptionsDialog {
    HerculesNotice() : OptionsDialog(DisplayKind::Hercules) {}
};

TEST_F(HerculesNotice, AFileForAnotherMonitorIsNamedOnceAndHerculesUsed) {
    app.monitorType = 1;
    script("Enter");
    herculesSettingsNotice(ui);
    EXPECT_EQ(app.monitorType, 2);
    EXPECT_EQ(text(5, 10, 4), " ╠══"_cp);
    EXPECT_EQ(text(7, 10, 64),
              " ║  Sie haben die Datei: 'drovak.dat' noch nicht auf ihre      ║"_cp);
    EXPECT_EQ(text(9, 10, 64),
              " ║  Hercules-Karte umgestellt!  - Macht kaum etwas  - Taste!   ║"_cp);
    EXPECT_EQ(text(11, 72, 2), "═╣"_cp);

    // Already Hercules: nothing is shown and no key is waited for.
    machine.screen().clearRegion(1, 1, 25, 80, 7);
    herculesSettingsNotice(ui);
    EXPECT_EQ(text(7, 10, 4), "    ");
}

TEST_F(OptionsDialog, NoHerculesNoticeOnOtherDisplays) {
    app.monitorType = 1;
    herculesSettingsNotice(ui);
    EXPECT_EQ(app.monitorType, 1);
}

}  // namespace
}  // namespace veltrix
