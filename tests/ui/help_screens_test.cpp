// The three help screens: window, title, separator and text places, the border left
// whole, and the screen as it was after a key.
#include "ui/help_screens.h"

#include "core/cp437.h"
#include "ui_fixture.h"

namespace veltrix {
namespace {

class HelpScreensTest : public UiFixture {
  protected:
    void expectText(int row, int column, std::string_view expected) const {
        EXPECT_EQ(text(row, column, static_cast<int>(expected.size())), expected)
            << "row " << row << ", column " << column;
    }

    void clearDesktopForTest() {
        for (int r = 1; r <= TextRows; ++r) {
            for (int c = 1; c <= TextColumns; ++c) {
                machine.screen().setCell(r, c,
                                         makeCell(static_cast<std::uint8_t>('A' + c % 26),
                                                  static_cast<std::uint8_t>(r)));
            }
        }
    }
};

struct HelpCase {
    const char* name;
    void (*show)(Ui&);
    int left, right;  // window columns
    int titleColumn;
    std::string_view title;
    int textColumn;
    std::string_view firstLine;
    int lastRow;
    std::string_view lastLine;
};

TEST_F(HelpScreensTest, LayoutAndTexts) {
    const HelpCase cases[] = {
        {"main menu", mainMenuHelp, 6, 75, 11,
         " Bedienungshinweise zum Haupt- Menü- (Auswahl-) System "_cp, 8,
         "Die obere Zeile mit ihren Begriffen ist das sogenannte Hauptmenü."_cp, 22,
         "Die unterste Bildschirmzeile enthält eine Kurzerläuterung  "_cp},
        {"choice", choiceHelp, 6, 75, 11, " Bedienungshinweise zum einfachen Aussuch- System"_cp, 8,
         "Es erscheinen untereinander die zu wählenden Begriffe."_cp, 23,
         "     b) durch Mausklick kurz hintereinander: rechts dann links "_cp},
        {"input", inputHelp, 4, 75, 12,
         " Bedeutung der Tasten bei normalen Text- und Zahleingaben "_cp, 6,
         "Die Länge des unterlegten Feldes gibt die max. Eingabelänge an. "_cp, 22,
         "[F2]                  Manchmal : Aufruf einer speziellen Hilfe"_cp},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearDesktopForTest();
        const auto before = machine.screen().frame().cells;
        EXPECT_THROW(c.show(ui), ScriptEnded);
        EXPECT_EQ(text(3, c.left, 1), "╔"_cp);
        EXPECT_EQ(text(23, c.right, 1), "╝"_cp);
        EXPECT_EQ(attr(10, c.left + 1), 16 * 3) << "black on cyan";
        EXPECT_EQ(attrOf(24, c.left + 2, c.right + 2), 8) << "shadow";
        EXPECT_EQ(text(4, c.titleColumn, static_cast<int>(c.title.size())), c.title);
        EXPECT_EQ(attr(4, c.titleColumn), 3) << "cyan on black";
        const int width = c.right - c.left + 1;
        EXPECT_EQ(text(5, c.left, width),
                  std::string("╟"_cp) + std::string(static_cast<std::size_t>(width - 2), '\xC4') +
                      std::string("╢"_cp));
        EXPECT_EQ(text(6, c.textColumn, static_cast<int>(c.firstLine.size())), c.firstLine);
        EXPECT_EQ(text(c.lastRow, c.textColumn, static_cast<int>(c.lastLine.size())), c.lastLine);
        for (int r = 4; r <= 22; ++r) {
            EXPECT_EQ(text(r, c.right, 1), r == 5 ? "╢"_cp : "║"_cp)
                << "no line runs over, row " << r;
        }

        ui.windows = WindowStack{};
        machine.screen().frame().cells = before;
        script("\"x\"");
        c.show(ui);
        EXPECT_EQ(machine.screen().frame().cells, before);
        EXPECT_EQ(ui.windows.windowDepth, 1);
    }
}

TEST_F(HelpScreensTest, ArrowsAndTheWhiteLine) {
    EXPECT_THROW(mainMenuHelp(ui), ScriptEnded);
    expectText(8, 8, "     a) mit den sogenannten CURSOR- Tasten: → oder ←"_cp);
    expectText(14, 8, "     a) mit den  CURSOR- Tasten: ↑ oder ↓"_cp);
    EXPECT_EQ(text(11, 8, 1), " ") << "an empty line";

    ui.windows = WindowStack{};
    EXPECT_THROW(inputHelp(ui), ScriptEnded);
    expectText(12, 6, "[→] Cursor um eins nach rechts      [←] Cursor um eins nach links "_cp);
    EXPECT_EQ(attr(22, 6), 16 * 3 + 15);
    EXPECT_EQ(attr(21, 6), 16 * 3);

    ui.windows = WindowStack{};
    EXPECT_THROW(choiceHelp(ui), ScriptEnded);
    expectText(9, 8, "     b) schneller mit den  Tasten: [Bild↑ ] bzw.: [Bild↓] "_cp);
}

}  // namespace
}  // namespace veltrix
