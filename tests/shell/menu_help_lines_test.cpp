// Every entry of the program's menus, walked with Down through the real pull-down, shows its
// own help line on row 25 while it is highlighted.
#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "shell/menu_texts.h"
#include "shell/session.h"
#include "ui/colours.h"
#include "ui/menu_bar.h"
#include "ui/pull_down.h"
#include "ui/ui_fixture.h"

namespace veltrix {
namespace {

class MenuHelpLines : public UiFixture {
  protected:
    MenuHelpLines() : table(buildProgramMenuTable()) {
        std::int16_t keep = 0;
        applyColourScheme(ui, keep);
        drawMenuBar(ui, table);
        // F1 in an open menu calls this hook: a moment to read row 25 with the box open.
        ui.pullDownState.mainMenuHelp = [this](Ui&) { shown.push_back(text(25, 1, 80)); };
    }

    // Row 25 for each selectable entry of the menu, in order, and the entry chosen at the end.
    int walk(int menu, int entries) {
        std::string input = "F1";
        for (int i = 1; i < entries; ++i) {
            input += " Down F1";
        }
        script(input + " Enter");
        int menuNo = menu;
        int itemNo = 0;
        EXPECT_TRUE(pullDown(ui, table, menuNo, itemNo));
        EXPECT_EQ(menuNo, menu);
        return itemNo;
    }

    MenuTable table;
    std::vector<std::string> shown;
};

TEST_F(MenuHelpLines, EachEntryShowsItsOwnLine) {
    const auto& menus = programMenus();
    for (int m = 0; m < MenuCount; ++m) {
        SCOPED_TRACE("menu " + std::to_string(m));
        std::vector<std::string> wanted;
        int lastItem = 0;
        const auto& entries = menus[static_cast<std::size_t>(m)].entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].title != "-") {
                // Lines of 79 characters leave the last cell of the row as it was: blank.
                wanted.push_back(padRight(entries[i].help, 80));
                lastItem = static_cast<int>(i) + 1;
            }
        }
        shown.clear();
        EXPECT_EQ(walk(m, static_cast<int>(wanted.size())), lastItem);
        ASSERT_EQ(shown.size(), wanted.size());
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            EXPECT_EQ(cp437ToUtf8(shown[k]), cp437ToUtf8(wanted[k])) << "entry " << k + 1;
        }
    }
}

TEST_F(MenuHelpLines, GraphicDeleteKeepsItsWording) {
    // Item 7 of "Datei", separators included in the count.
    shown.clear();
    walk(1, 6);
    ASSERT_GE(shown.size(), 6U);
    EXPECT_EQ(cp437ToUtf8(shown[5]),
              cp437ToUtf8(padRight(" Löschen einer Grapkik auf der Diskette / Festplatte"_cp, 80)));
}

}  // namespace
}  // namespace veltrix
