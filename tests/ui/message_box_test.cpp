// Message boxes, the standard messages and the input dialog: placement, shadow, colours,
// the key returned, and the screen as it was afterwards.
#include "ui/message_box.h"

#include "core/cp437.h"
#include "ui/input_dialog.h"
#include "ui_fixture.h"

namespace veltrix {
namespace {

class MessageBoxTest : public UiFixture {
  protected:
    MessageBoxTest() {
        app.colourTable[1] = 5;
        app.currentMenuSlot = 1;
        app.boxColour = 4;
        // Every cell different, so a misplaced restore shows.
        for (int r = 1; r <= TextRows; ++r) {
            for (int c = 1; c <= TextColumns; ++c) {
                machine.screen().setCell(r, c,
                                         makeCell(static_cast<std::uint8_t>('a' + (r + c) % 26),
                                                  static_cast<std::uint8_t>(r + c)));
            }
        }
        before = machine.screen().frame().cells;
    }

    bool screenAsBefore() const { return machine.screen().frame().cells == before; }

    bool buzzed() const {
        return !machine.soundLog().empty() && machine.soundLog().front().frequencyHz == 60;
    }

    std::array<CellWord, TextRows * TextColumns> before{};
};

TEST_F(MessageBoxTest, OneLineBoxIsCentredAboveTheHelpLine) {
    app.messageLines[1] = std::string(30, 'M');
    std::string key;
    int attribute = 0x4F;
    script("\"x\"");
    EXPECT_THROW(
        {
            messageBox(ui, 1, key, attribute);
            messageBox(ui, 1, key, attribute);  // the second waits: look at the box
        },
        ScriptEnded);
    // 34 columns wide: 23..56, rows 21..23; shadow row 24 and columns 57..58.
    EXPECT_EQ(text(21, 23, 34), std::string("╔"_cp) + std::string(32, '\xCD') + "╗"_cp.data()[0]);
    EXPECT_EQ(text(22, 25, 30), std::string(30, 'M'));
    EXPECT_EQ(attrOf(22, 23, 56), 0x4F);
    EXPECT_EQ(text(23, 23, 1), "╚"_cp);
    EXPECT_EQ(attrOf(24, 25, 58), 8);
    EXPECT_NE(attr(24, 24), 8);
    for (int r = 22; r <= 24; ++r) {
        EXPECT_EQ(attrOf(r, 57, 58), 8) << r;
    }
    EXPECT_NE(attr(21, 57), 8);
    EXPECT_EQ(key, "x");
}

TEST_F(MessageBoxTest, ReturnsTheKeyAndRestoresTheScreen) {
    app.messageLines[1] = "eins";
    app.messageLines[2] = "zwei zwei";
    std::string key;
    int attribute = 0x4F;
    script("F3");
    messageBox(ui, 2, key, attribute);
    EXPECT_EQ(key, std::string(1, '\x3D')) << "an extended key gives its scan code";
    EXPECT_TRUE(screenAsBefore());
    EXPECT_EQ(ui.windows.windowDepth, 1);
    EXPECT_EQ(attribute, 0x4F);
}

TEST_F(MessageBoxTest, MonochromeTextIsInverse) {
    app.monochrome = 1;
    app.messageLines[1] = "Hinweis";
    std::string key;
    int attribute = 0x1E;
    EXPECT_THROW(messageBox(ui, 1, key, attribute), ScriptEnded);
    EXPECT_EQ(attribute, 112);
    EXPECT_EQ(attrOf(22, 37, 43), 112);
}

TEST_F(MessageBoxTest, StandardMessages) {
    EXPECT_THROW(noDataMessage(ui), ScriptEnded);
    EXPECT_TRUE(buzzed());
    // 35 + 4 = 39 columns: X = 40 - 19 = 21.
    EXPECT_EQ(text(21, 23, 35), " Es sind keine Daten im Speicher ! "_cp);
    EXPECT_EQ(text(22, 23, 35), " Drücken Sie eine beliebige Taste! "_cp);
    EXPECT_EQ(attr(21, 23), 16 * 4);

    ui.windows = WindowStack{};
    EXPECT_THROW(tooFewDataMessage(ui), ScriptEnded);
    EXPECT_EQ(text(21, 21, 38), " Es sind zu wenig Daten im Speicher ! "_cp);
}

TEST_F(MessageBoxTest, OverwriteWarningHandsBackTheKey) {
    std::string key;
    for (const char* keys : {"Esc", "RClick:3,3 Click:3,3"}) {
        SCOPED_TRACE(keys);
        script(keys);
        overwriteWarning(ui, key);
        EXPECT_EQ(key, "\x1b");
    }
    script("Click:3,3");
    overwriteWarning(ui, key);
    EXPECT_EQ(key, "\r");
    script("\"w\"");
    overwriteWarning(ui, key);
    EXPECT_EQ(key, "w");
    EXPECT_TRUE(buzzed());
    EXPECT_TRUE(screenAsBefore());

    EXPECT_THROW(overwriteWarning(ui, key), ScriptEnded);
    EXPECT_EQ(text(20, 15, 50), " Achtung: Die von Ihnen angwählte Operation über- "_cp);
    EXPECT_EQ(text(21, 15, 50), " schreibt den im Speicher vorhandenen Datensatz!  "_cp);
    EXPECT_EQ(text(22, 15, 50), " Abbruch mit Esc  -  Weiter mit beliebiger Taste! "_cp);
}

TEST_F(MessageBoxTest, InputDialogLayout) {
    app.messageLines[0] = " Bestätigen:[Enter]"_cp;
    app.messageLines[1] = " Zurück:     [Esc]"_cp;
    std::string value = "12.5";
    std::string result;
    script("\"7\"");
    EXPECT_THROW(inputDialog(ui, 2, " Größe: "_cp, value, 12, "0123456789.", "", result, 6),
                 ScriptEnded);
    // W0 = 8 + 12 + 3 = 23, W = 27, X = 40 - 13 = 27, T = 14 - 2 = 12.
    EXPECT_EQ(text(12, 27, 1), "╔"_cp);
    EXPECT_EQ(text(12, 53, 1), "╗"_cp);
    EXPECT_EQ(text(19, 27, 1), "╚"_cp) << "n + 6 rows high";
    EXPECT_EQ(attrOf(20, 29, 54), 8) << "shadow below";
    EXPECT_EQ(attr(13, 28), 16 * 5);
    // The field frame from X + 11 and the field from X + 12 on the prompt's row.
    EXPECT_EQ(text(13, 38, 14), std::string("╔"_cp) + std::string(12, '\xCD') + "╗"_cp.data()[0]);
    EXPECT_EQ(text(14, 29, 8), " Größe: "_cp);
    EXPECT_EQ(attr(14, 29), 16 * 6);
    EXPECT_EQ(text(14, 39, 12), "72.5        ");
    EXPECT_EQ(attrOf(14, 39, 50), 0x4F);
    EXPECT_EQ(text(16, 29, 19), " Bestätigen:[Enter]"_cp);
    EXPECT_EQ(attr(16, 29), 16 * 5 + 15);
    EXPECT_EQ(text(17, 29, 18), " Zurück:     [Esc]"_cp);
}

TEST_F(MessageBoxTest, InputDialogReturnsTextAndKeyAndCloses) {
    app.messageLines[0] = "Abbrechen:[Esc]";
    std::string value = "pha";
    std::string result;
    script("Alt+C \"rtk\"");
    inputDialog(ui, 1, "Endung eingeben "_cp, value, 3, "abcdefghijklmnopqrstuvwxyz", "", result,
                5);
    EXPECT_EQ(value, "rtk");
    EXPECT_EQ(result, "");
    EXPECT_TRUE(screenAsBefore());

    script("\"x\" Esc");
    inputDialog(ui, 1, "Endung eingeben "_cp, value, 3, "abcdefghijklmnopqrstuvwxyz", "", result,
                5);
    EXPECT_EQ(value, "rtk");
    EXPECT_EQ(result, "\x1b");
    EXPECT_TRUE(screenAsBefore());
}

TEST_F(MessageBoxTest, InputDialogF1ShowsHelpAndLeavesTheDialogIntact) {
    std::string value = "abc";
    std::string result;
    script("\"zz\"");
    EXPECT_THROW(inputDialog(ui, 0, "Name"_cp, value, 8, "abcz", "", result, 6), ScriptEnded);
    const auto dialog = machine.screen().frame().cells;

    ui.windows = WindowStack{};
    machine.screen().frame().cells = before;
    script("\"zz\" F1");
    EXPECT_THROW(inputDialog(ui, 0, "Name"_cp, value, 8, "abcz", "", result, 6), ScriptEnded);
    EXPECT_EQ(text(4, 12, 20), " Bedeutung der Taste"_cp) << "the key help is over the dialog";

    ui.windows = WindowStack{};
    machine.screen().frame().cells = before;
    script("\"zz\" F1 Esc");
    EXPECT_THROW(inputDialog(ui, 0, "Name"_cp, value, 8, "abcz", "", result, 6), ScriptEnded);
    // Back in the field: the dialog as before the help, the field with the caller's text.
    // W = 4 + 8 + 3 + 4 = 19, X = 31, T = 14; the field at X + 8 on row T + 2.
    const int fieldColumn = 39;
    EXPECT_EQ(text(16, fieldColumn, 8), "abc     ");
    auto expected = dialog;
    for (int c = fieldColumn; c < fieldColumn + 2; ++c) {
        expected[static_cast<std::size_t>(15 * TextColumns + c - 1)] =
            makeCell(static_cast<std::uint8_t>(c == fieldColumn ? 'a' : 'b'), 0x4F);
    }
    EXPECT_EQ(machine.screen().frame().cells, expected);
}

}  // namespace
}  // namespace veltrix
