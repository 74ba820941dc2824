// Screens of the kinds the program shows, built with the machine's own cell services.
#pragma once

#include "core/cp437.h"
#include "machine/text_screen.h"

namespace veltrix::terminal::testing {

inline void drawStartScreen(TextScreen& s) {
    s.clearRegion(1, 1, 25, 80, 0x07);
    for (int row = 2; row <= 24; ++row) {
        s.printAt(std::string(80, '\xB0'), row, 1, 0x19);
    }
    s.printAt(std::string(80, ' '), 1, 1, 0x70);
    s.printAt("BD"_cp, 1, 1, 0x17);
    s.printAt("Messgröße  Datei  Graphik  Auswertung   Optionen  Ende  F1=Hilfe"_cp, 1, 4, 0x70);
    s.printAt("Messgröße"_cp, 1, 4, 0x74);
    s.printAt(std::string(80, ' '), 25, 1, 0x30);
    s.printAt(" Alt: Menü wählen  F1: Hilfe"_cp, 25, 1, 0x30);
}

// The pull-down under "Datei" with the entry at highlight lit and its shadow.
inline void drawPullDown(TextScreen& s, int highlight) {
    constexpr int top = 2, left = 14, bottom = 9, right = 36;
    s.clearRegion(top, left, bottom, right, 0x70);
    s.drawBox(top, left, bottom, right, 1, 0x70);
    const char* entries[] = {"Daten Laden", "Daten Speichern", "Verzeichnis",
                             "Laufwerk",    "Löschen",         "Drucken"};
    for (int i = 0; i < 6; ++i) {
        const std::string text = utf8ToCp437(entries[i]);
        s.printAt(text, top + 1 + i, left + 2, i + 1 == highlight ? 0x1F : 0x70);
        s.paintRegion(top + 1 + i, left + 1, top + 1 + i, right - 1,
                      i + 1 == highlight ? 0x1F : 0x70);
        s.printAt(text.substr(0, 1), top + 1 + i, left + 2, i + 1 == highlight ? 0x1E : 0x74);
    }
    s.paintRegion(top + 1, right + 1, bottom + 1, right + 2, 0x08);
    s.paintRegion(bottom + 1, left + 2, bottom + 1, right + 2, 0x08);
}

inline void drawMessageBox(TextScreen& s) {
    s.clearRegion(10, 20, 14, 60, 0x4F);
    s.drawBox(10, 20, 14, 60, 2, 0x4F);
    s.printAt(" Datei 'vel-dat.dat' ist nicht zu finden! "_cp, 11, 19 + 2, 0x4E);
    s.printAt("Taste drücken"_cp, 13, 34, 0xCF);  // blinking
    s.paintRegion(11, 61, 15, 62, 0x08);
    s.paintRegion(15, 22, 15, 62, 0x08);
}

// Every character of the code page once, all 16 foregrounds and 8 backgrounds.
inline void drawVersionScreen(TextScreen& s) {
    s.clearRegion(1, 1, 25, 80, 0x1F);
    s.drawBox(1, 1, 25, 80, 2, 0x1E);
    s.printAt("VELTRIX  Version 1.02  Auswertung von Meßreihen für den Chemieunterricht"_cp, 3, 4,
              0x1F);
    for (int code = 0; code < 256; ++code) {
        const int row = 6 + code / 64;
        const int column = 8 + code % 64;
        s.setCell(row, column,
                  makeCell(static_cast<std::uint8_t>(code),
                           static_cast<std::uint8_t>((code * 7) & 0x7F)));
    }
    for (int a = 0; a < 128; ++a) {
        s.setCell(12 + a / 64, 8 + a % 64, makeCell('x', static_cast<std::uint8_t>(a)));
    }
    s.printAt("äöüß ÄÖÜ § ° µ ±"_cp, 16, 8, 0x1B);
}

}  // namespace veltrix::terminal::testing
