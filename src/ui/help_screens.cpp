#include "ui/help_screens.h"

#include <span>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/separator_line.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

struct Area {
    int column, row, width, height;
};

struct HelpLayout {
    Area saved;
    Area window;
    int titleRow, titleColumn;
    int separatorRow, separatorColumn;
    int textRow, textColumn;  // the first line goes one row below textRow - 1
};

constexpr HelpLayout WideHelp{{6, 2, 73, 24}, {6, 3, 70, 21}, 4, 11, 5, 6, 6, 8};
constexpr HelpLayout InputHelpLayout{{2, 2, 76, 23}, {4, 3, 72, 21}, 4, 12, 5, 4, 6, 6};

struct HelpLine {
    std::string text;
    bool white = false;  // stands out in white instead of black
};

std::string cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (auto p : parts) {
        s.append(p);
    }
    return s;
}

void showHelp(Ui& ui, const HelpLayout& layout, std::string_view title,
              std::span<const HelpLine> lines) {
    Machine& m = ui.machine;
    const int help = ui.colours.palette[colour::Cyan];
    const int textAttribute = 16 * help + ui.colours.palette[colour::Black];
    const int whiteAttribute = 16 * help + ui.colours.palette[colour::BrightWhite];
    const Area& s = layout.saved;
    const Area& w = layout.window;
    pushWindow(ui, s.column, s.row, s.width, s.height);
    drawWindow(ui, w.column, w.row, w.width, w.height, textAttribute, ShadowBelowAndRight);
    m.printAt(title, layout.titleRow, layout.titleColumn, help);
    m.printAt(separatorLine(w.width), layout.separatorRow, layout.separatorColumn, textAttribute);
    int row = layout.textRow;
    for (const HelpLine& line : lines) {
        m.printAt(line.text, row++, layout.textColumn, line.white ? whiteAttribute : textAttribute);
    }
    waitKey(ui);
    popWindow(ui, s.column, s.row, s.width, s.height);
}

constexpr std::string_view Up = "↑"_cp;
constexpr std::string_view Down = "↓"_cp;
constexpr std::string_view RightArrow = "→"_cp;
constexpr std::string_view LeftArrow = "←"_cp;

}  // namespace

void mainMenuHelp(Ui& ui) {
    const HelpLine lines[] = {
        {std::string("Die obere Zeile mit ihren Begriffen ist das sogenannte Hauptmenü."_cp)},
        {std::string("Man kann einen Wahlbegriff dieser waagerechten Leiste anzuwählen:"_cp)},
        {cat({"     a) mit den sogenannten CURSOR- Tasten: "_cp, RightArrow, " oder "_cp,
              LeftArrow})},
        {std::string("     b) durch Hinbewegen einer Maus und 'Anklicken' der linken   "_cp)},
        {std::string("        Maustaste. "_cp)},
        {},
        {std::string("Jeweils unter einem Oberbegriff erscheinen senkrecht die eigent- "_cp)},
        {std::string("lichen Auswahlbegriffe. Diese kann man anwählen : "_cp)},
        {cat({"     a) mit den  CURSOR- Tasten: "_cp, Up, " oder "_cp, Down})},
        {std::string("     b)  durch Tippen des entsprechend unterlegten Buchstabens   "_cp)},
        {},
        {std::string("Aktiviert wird ein Menüpunkt (Auswahlbegriff): "_cp)},
        {std::string("     a) durch Tippen der ENTER - Taste"_cp)},
        {std::string("     b) durch Hinbewegen mit der Maus und 'Anklicken' der linken   "_cp)},
        {std::string("        Maustaste. "_cp)},
        {},
        {std::string("Die unterste Bildschirmzeile enthält eine Kurzerläuterung  "_cp)},
    };
    showHelp(ui, WideHelp, " Bedienungshinweise zum Haupt- Menü- (Auswahl-) System "_cp, lines);
}

void choiceHelp(Ui& ui) {
    const HelpLine lines[] = {
        {std::string("Es erscheinen untereinander die zu wählenden Begriffe."_cp)},
        {std::string("Man kann einen Wahlbegriff dieser waagerechten Leiste anzuwählen:"_cp)},
        {cat(
            {"     a) mit den sogenannten CURSOR- Tasten: ["_cp, Up, "] oder ["_cp, Down, "]"_cp})},
        {cat({"     b) schneller mit den  Tasten: [Bild"_cp, Up, " ] bzw.: [Bild"_cp, Down,
              "] "_cp})},
        {},
        {std::string("     c) mit der  Taste: [Pos1] zum ersten Begriff"_cp)},
        {std::string("        bzw. mit Taste: [Ende] zum letzten Begriff "_cp)},
        {std::string("     e) durch Stellen der Maus auf die Felder ' ' bzw.' 'und "_cp)},
        {std::string("        'Gedrückt-Halten' der linken Maustaste. "_cp)},
        {},
        {std::string("Aktiviert wird ein Wahlbegiff: "_cp)},
        {std::string("     a) durch Tippen der [Enter] - Taste"_cp)},
        {std::string("     b) durch Hinbewegen mit der Maus und 'Anklicken' der linken   "_cp)},
        {std::string("        Maustaste. "_cp)},
        {},
        {std::string("Abbrechen der Wahl: "_cp)},
        {std::string("     a) durch Tippen der [Esc] - Taste"_cp)},
        {std::string("     b) durch Mausklick kurz hintereinander: rechts dann links "_cp)},
    };
    showHelp(ui, WideHelp, " Bedienungshinweise zum einfachen Aussuch- System"_cp, lines);
}

void inputHelp(Ui& ui) {
    const HelpLine lines[] = {
        {std::string("Die Länge des unterlegten Feldes gibt die max. Eingabelänge an. "_cp)},
        {std::string("[Insert]              Schaltet Einfüge-Modus ein (Der blin- "_cp)},
        {std::string("                      kende Cursor ist dann größer) bzw. aus"_cp)},
        {std::string("[Enter] bzw. [Esc]    beenden die Eingabe (Inhalt: wie sichtbar)"_cp)},
        {std::string("[Del]                 Löscht Zeichen unter dem Cursor    "_cp)},
        {std::string("[Backspace]           Löscht Zeichen links vom Cursor    "_cp)},
        {cat({"["_cp, RightArrow, "] Cursor um eins nach rechts      ["_cp, LeftArrow,
              "] Cursor um eins nach links "_cp})},
        {std::string("[Home] Cursor zum Eingabeanfang     [End] Cursor zum Eingabeende"_cp)},
        {std::string("[Alt]+[c] Eingabe komplett löschen und Cursor zum Eingabeanfang"_cp)},
        {std::string("[Alt]+[r] restauriert das den ursprünglichen Inhalt"_cp)},
        {},
        {std::string("Mausbedienung: "_cp)},
        {std::string("Klick (linke Taste)    Im Eingabefeld: Cursor wird positioniert"_cp)},
        {std::string("                      Außerhalb des Feldes: Wie Taste [Enter]"_cp)},
        {std::string("Klick (außerhalb- kurz rechte, dann linke Taste): Wie Taste [Esc]"_cp)},
        {},
        {std::string("[F2]                  Manchmal : Aufruf einer speziellen Hilfe"_cp), true},
    };
    showHelp(ui, InputHelpLayout, " Bedeutung der Tasten bei normalen Text- und Zahleingaben "_cp,
             lines);
}

}  // namespace veltrix
