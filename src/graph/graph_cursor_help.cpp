#include "graph/graph_cursor_help.h"

#include <array>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "graph/screen_images.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/separator_line.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int KeyLinesRow = 11;
constexpr int KeyLinesColumn = 18;

constexpr std::array<std::string_view, 6> keyLines = {
    " Cursor um 1 Pixel nach rechts :[Ctrl] + [ → ]"_cp,
    " Cursor um 1 Pixel nach links  :[Ctrl] + [ ← ]"_cp,
    " Cursor um 1 Pixel nach oben   :[Ctrl] +[PgUp] ",
    " Cursor um 1 Pixel nach unten  :[Ctrl] +[PgDn] ",
    " Cursor um ½ Zeile nach oben   :[Alt] +[h] "_cp,
    " Cursor um ½ Zeile nach unten  :[Alt] +[t] "_cp,
};

constexpr std::array<std::string_view, 4> labellingIntro = {
    "In der Graphik erscheint ein rechteckiger Cursor, der die exakte",
    "Lage des zu schreibenden Buchstabens markiert. Der Cursor kann  ",
    "wie üblich mit den Cursortasten über den Bildschirm bewegt wer- "_cp,
    "den.",
};

constexpr std::array<std::string_view, 4> labellingOutro = {
    "Buchstaben werden gelöscht ohne die Graphik dabei löschen, indem"_cp,
    "man mit dem Cursor genau auf die Stelle fährt, und mit dem "_cp,
    "selben Buchstaben überschreibt. Buchstabe und Graphik werden mit"_cp,
    "[Backspace] gelöscht. Ende der Beschriftung mit [Esc]!    "_cp,
};

constexpr std::array<std::string_view, 2> baselineIntro = {
    "Legen Sie die neue Grundlinie durch Einzeichnen der beiden",
    "Eckpunkte fest",
};

template <std::size_t N>
void writeLines(Machine& m, const std::array<std::string_view, N>& lines, int row, int column,
                int attribute) {
    for (std::size_t i = 0; i < N; ++i) {
        m.printAt(lines[i], row + static_cast<int>(i), column, attribute);
    }
}

}  // namespace

void showGraphCursorHelp(Ui& ui, GraphCursorHelp which) {
    Machine& m = ui.machine;
    const bool labelling = which == GraphCursorHelp::Labelling;
    const int attribute = 16 * windowColour(ui);
    clearDesktop(ui, 2, 24);
    drawWindow(ui, 6, 3, 67, 19, attribute, ShadowBelowAndRight);
    const std::string title =
        std::string(" Einige Hinweise zur ") +
        (labelling ? "Beschriftung der Graphik : " : "Basislienenkorrektur: ");
    m.printAt(title, 4, 14, 15);
    m.printAt(separatorLine(67), 5, 6, attribute);
    if (labelling) {
        writeLines(m, labellingIntro, 6, 8, attribute);
        writeLines(m, labellingOutro, 17, 8, attribute);
    } else {
        writeLines(m, baselineIntro, 6, 8, attribute);
    }
    m.printAt(" Feineinstellung  des Cursors über folgende Tasten: "_cp, 10, 8, attribute);
    writeLines(m, keyLines, KeyLinesRow, KeyLinesColumn, attribute);
    ui.app.messageLines[1] = " Bitte Drücken Sie eine Taste ! "_cp;
    std::string key;
    int boxAttribute = 16 * ui.app.boxColour;
    messageBox(ui, 1, key, boxAttribute);
}

void showGraphCursorKeyHelp(Ui& ui) {
    GraphicsAdapter& g = ui.machine.graphics();
    const int w = ui.app.charWidth;
    const int h = ui.app.charHeight;
    const int x1 = 17 * w;
    const int y1 = 10 * h - 2;
    const int x2 = 64 * w - 4;
    const int y2 = 16 * h;
    // The longest key lines run on to the end of column 64, past the frame.
    const SavedRectangle behind = saveRectangle(ui, x1, y1, 64 * w - 1, y2);
    for (std::size_t i = 0; i < keyLines.size(); ++i) {
        g.drawText(KeyLinesRow + static_cast<int>(i), KeyLinesColumn, keyLines[i]);
    }
    g.drawBox(x1, y1, x2, y2);
    waitKey(ui);
    restoreRectangle(ui, behind);
}

}  // namespace veltrix
