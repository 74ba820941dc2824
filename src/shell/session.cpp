#include "shell/session.h"

#include <ctime>

#include "core/program_error.h"
#include "core/text_helpers.h"
#include "machine/keyboard.h"
#include "shell/dispatch.h"
#include "shell/error_handler.h"
#include "shell/menu_texts.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "ui/help_screens.h"
#include "ui/menu_bar.h"
#include "ui/pull_down.h"

namespace veltrix {

namespace {

CalendarDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

// The letter whose Alt key reopens each menu after its operation.
constexpr char kMenuLetters[MenuCount] = {'M', 'D', 'T', 'G', 'A', 'S', 'F'};

}  // namespace

MenuTable buildProgramMenuTable() {
    MenuTable table;
    const auto& menus = programMenus();
    for (int m = 0; m < MenuCount; ++m) {
        const MenuText& menu = menus[static_cast<std::size_t>(m)];
        const auto mi = static_cast<std::size_t>(m);
        table.titles[0][mi] = std::string(menu.title);
        table.hotKeys[0][mi] = static_cast<std::int16_t>(menu.hotPosition * 256 + menu.extraBlanks);
        for (std::size_t i = 0; i < menu.entries.size(); ++i) {
            const MenuEntryText& e = menu.entries[i];
            table.titles[i + 1][mi] = std::string(e.title);
            table.hotKeys[i + 1][mi] = static_cast<std::int16_t>(e.hotPosition * 256);
            table.helpLines[i + 1][mi] =
                e.help.empty() ? std::string()
                               : padRight(e.help, static_cast<std::size_t>(e.helpWidth));
        }
    }
    return table;
}

Session::Session(Machine& machine) : ui(app, machine), menus(buildProgramMenuTable()) {
    initialiseAppState(app, today());
}

void Session::start() {
    ui.pullDownState.mainMenuHelp = [](Ui& u) { mainMenuHelp(u); };
    runStartUp(ui);
    drawMenuBar(ui, menus);
    ui.machine.stuffKeys(extendedKey(scan::altScanCode('M')));
}

void Session::runMainLoop() {
    for (;;) {
        try {
            onePass();
        } catch (const ProgramError& e) {
            handleError(ui, e.number());
        }
    }
}

void Session::onePass() {
    Machine& m = ui.machine;
    m.mouseShow();
    m.screen().setCursor(13, 41);
    m.screen().showCursor(true);
    std::string key = m.readKey();
    const int opened = menuBar(ui, key, menus);
    if (opened < 0) {
        return;
    }
    menuNo_ = opened;
    if (!pullDown(ui, menus, menuNo_, itemNo_)) {
        return;
    }
    app.currentItem = static_cast<std::int16_t>(itemNo_);
    app.currentMenuSlot = static_cast<std::int16_t>(menuNo_ + 1);
    m.mouseHide();
    dispatchMenuItem(ui, menuNo_, itemNo_);
    m.stuffKeys(extendedKey(scan::altScanCode(kMenuLetters[menuNo_])));
}

}  // namespace veltrix
