#include "eval/conversion_screen.h"

#include <initializer_list>
#include <string>

#include "core/cp437.h"
#include "graph/graph_text.h"
#include "machine/graphics_adapter.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr std::string_view Arrow = "←"_cp;

struct IndexLetter {
    int column;
    std::string_view letter;
    int placement = 1;
};

struct ChoiceRow {
    int row;
    std::initializer_list<std::string_view> pieces;
    std::initializer_list<IndexLetter> letters;
    std::initializer_list<int> deltas;
};

// Each row: the pieces joined by arrows, the index letters below (A current, B base
// data) and the delta signs of the slopes.
const ChoiceRow choiceRows[] = {
    {6,
     {"  1  y  ", " m*y  + n   5  x  ", " m*x  + n"},
     {{7, "A"}, {14, "B"}, {26, "A"}, {33, "B"}},
     {}},
    {8,
     {"  2  y  ", " ln(y )     6  x  ", " ln(x )"},
     {{7, "A"}, {15, "B"}, {26, "A"}, {34, "B"}},
     {}},
    {10,
     {"  3  y  ", " 1/y        7  x  ", " 1/x "},
     {{7, "A"}, {14, "B"}, {26, "A"}, {33, "B"}},
     {}},
    {12,
     {"  4  y  ", " 1/(y *y )  8  x  ", " 1/x "},
     {{7, "A"}, {15, "B"}, {18, "B"}, {26, "A"}, {33, "B"}, {34, "2", 2}},
     {}},
    {14,
     {"  a  y  ", " f(y )      b  x  ", " f(x )"},
     {{7, "A"}, {14, "B"}, {26, "A"}, {33, "B"}},
     {}},
    {16,
     {"  0  y ", "y  - x ", "x  und y ", "y  - x ", "x "},
     {{7, "A"}, {10, "B"}, {15, "A"}, {18, "B"}, {25, "B"}, {28, "A"}, {33, "B"}, {36, "A"}},
     {}},
    {18, {"  9  x  ", " y        und  y  ", " x"}, {{7, "A"}, {12, "A"}, {26, "A"}, {31, "A"}}, {}},
    {20,
     {"  v  y  ", "  y / x   und  x  ", " y "},
     {{7, "A"}, {13, "B"}, {17, "B"}, {26, "A"}, {31, "B"}},
     {11, 15}},
    {22,
     {"  q  y  ", "  y / x   und  x  ", " y *y "},
     {{7, "A"}, {13, "B"}, {17, "B"}, {26, "A"}, {31, "B"}, {34, "B"}},
     {11, 15}},
};

// The block of a key column put back one pixel lower over itself, both kept, so the key
// stands out in bold.
void emphasise(GraphicsAdapter& g, int x1, int y1, int x2, int y2) {
    const GraphicsImage block = g.getImage(x1, y1, x2, y2);
    GraphicsImage merged = g.getImage(x1, y1 + 1, x2, y2 + 1);
    for (std::size_t i = 0; i < merged.pixels.size(); ++i) {
        merged.pixels[i] = static_cast<std::uint8_t>(merged.pixels[i] | block.pixels[i]);
    }
    g.putImage(x1, y1 + 1, merged, PutMode::Replace);
}

}  // namespace

void drawDeltaSign(Ui& ui, int row, int column) {
    GraphicsAdapter& g = ui.machine.graphics();
    const int left = 8 * column - 8;
    const int right = 8 * column - 2;
    const int top = 8 * row - 8;
    const int bottom = 8 * row - 2;
    g.drawLine(left, bottom, 8 * column - 5, top);
    g.drawLine(8 * column - 5, top, right, bottom);
    g.drawLine(left, bottom, right, bottom);
}

void printOnDialog(Ui& ui, int row, int column, std::string_view text) {
    ui.machine.graphics().drawText(row, column, text);
}

void drawConversionChoices(Ui& ui) {
    GraphicsAdapter& g = ui.machine.graphics();
    printOnDialog(ui, 2, 1, "   Umrechnung der Daten      (F1=Hilfe)");
    printOnDialog(ui, 4, 1, "  (A= Aktuelle Daten  B= Basisdaten)");
    for (const ChoiceRow& row : choiceRows) {
        std::string text;
        for (const std::string_view piece : row.pieces) {
            if (!text.empty()) {
                text += Arrow;
            }
            text += piece;
        }
        printOnDialog(ui, row.row, 1, text);
        for (const IndexLetter& letter : row.letters) {
            drawIndexText(ui, row.row, letter.column, letter.letter, letter.placement);
        }
        for (const int column : row.deltas) {
            drawDeltaSign(ui, row.row, column);
        }
    }
    printOnDialog(ui, 24, 1, " !Bitte Wählen Sie!    [Esc] = zurück "_cp);

    g.drawBox(3, 3, 316, 196);
    for (const int y : {36, 116, 180}) {
        g.drawLine(3, y, 316, y);
    }
    g.drawLine(155, 36, 155, 116);

    for (int k = 1; k <= 9; ++k) {
        emphasise(g, 7, 16 * k + 23, 30, 16 * k + 31);
    }
    for (int k = 1; k <= 5; ++k) {
        emphasise(g, 159, 16 * k + 23, 182, 16 * k + 31);
    }
}

void drawLinearPrompt(Ui& ui, bool onY) {
    printOnDialog(ui, 3, 8, "   Umrechnung der Daten");
    printOnDialog(ui, 5, 1, "  Es wird folgendermaßen umgerechnet:"_cp);
    printOnDialog(ui, 8, 1, onY ? "    y  =   m  *  y   +   n " : "    x  =   m  *  x   +   n ");
    drawIndexText(ui, 8, 6, "A", 1);
    drawIndexText(ui, 8, 19, "B", 1);
    printOnDialog(ui, 11, 1, " Bitte geben Sie ein:");
    printOnDialog(ui, 14, 1, "    m  = ");
    printOnDialog(ui, 18, 1, "    n  = ");
}

void drawSlopeMethodQuestion(Ui& ui) {
    printOnDialog(ui, 2, 2, " Sie haben eine Umrechnung mit Berch- ");
    printOnDialog(ui, 3, 2, " nung der Steigung gewählt. Wie soll  "_cp);
    printOnDialog(ui, 4, 2, " die Steigung ermittelt werden? ");
    printOnDialog(ui, 6, 2, " 1... Über Differenzenquotienten "_cp);
    printOnDialog(ui, 7, 2, " 2... Über Differentialquotienten "_cp);
    printOnDialog(ui, 8, 2, " 3... Über Steigungsdreiecke  "_cp);
    printOnDialog(ui, 9, 2, "           (voher Basiswerte Zeichnen!)");
    printOnDialog(ui, 11, 2, "Bitte entsprechende Taste druecken !");
}

void drawTermInstructions(Ui& ui, bool onY) {
    printOnDialog(ui, 2, 2,
                  onY ? "Beliebiges Umrechnen der y- Werte" : "Beliebiges Umrechnen der x- Werte");
    printOnDialog(ui, 4, 1, " Sie müssen die Bezeichnung der Werte "_cp);
    printOnDialog(ui, 5, 1, " und die Maßeinheiten selbst ändern !"_cp);
    printOnDialog(ui, 7, 1, "Bitte geben Sie einen Term etwa nach ");
    printOnDialog(ui, 8, 1, "dieser  Maßgabe ein:"_cp);
    printOnDialog(ui, 10, 1,
                  onY ? "   ya= 0.00323*(-log(yb/100)^1.25" : "   xa= 0.00323*(-log(xb/100)^1.25");
}

std::string boxRow(std::string_view left, std::string_view fill, int count,
                   std::string_view right) {
    std::string out(left);
    for (int i = 0; i < count; ++i) {
        out += fill;
    }
    out += right;
    return out;
}

}  // namespace veltrix
