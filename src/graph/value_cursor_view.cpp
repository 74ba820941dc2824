// "Einblenden/Korrigieren": the values of the pairs read off the graph, and a y value
// moved into place with the value cursor.
#include <array>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "core/real_conversions.h"
#include "graph/axis_mapping.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph/plot_primitives.h"
#include "graph/screen_images.h"
#include "graph/value_cursor.h"
#include "graph/value_cursor_steps.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/separator_line.h"
#include "ui/sounds.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int MinimumPairs = 5;
constexpr int PromptRow = 22;

// Arrows of the code page: right, left, down, up.
constexpr char RightArrow = 26, LeftArrow = 27, DownArrow = 25, UpArrow = 24;

constexpr std::array<std::string_view, 13> helpLines = {
    "In der Graphik erscheint ein Pfeil. Dieser läßt sich mit den"_cp,
    "Cursor-Tasten: [ ← ] und [ → ] entlang den Werten steuern."_cp,
    "Die zugehörigen Daten kann man dann jeweils in der rechten "_cp,
    "oberen Ecke des Bildschirms ablesen."_cp,
    "",
    "Will man nun einen diese Werte korrigieren, so drückt man die "_cp,
    "[Enter]- Taste und kann dann die neue Position mit den Cursor-"_cp,
    "Tasten: [ ↑ ] und [ ↓ ] ansteuern. Ein neuer Druck"_cp,
    "auf die [ENTER]-Taste ordnet den neuen pH-Wert definitiv zu. "_cp,
    "",
    "Ein Abbruch kann mit den Taste [Esc] bewirkt werden! "_cp,
    "",
    "     Vergessen Sie nicht, den Graphen vorher zu zeichnen !     "_cp,
};

void showHelp(Ui& ui) {
    Machine& m = ui.machine;
    const int attribute = 16 * windowColour(ui);
    drawWindow(ui, 8, 3, 67, 17, attribute, ShadowBelowAndRight);
    m.printAt(" Einblenden  / Korrigieren der pH-Werte", 4, 22, whiteOnWindow(ui));
    m.printAt(separatorLine(67), 5, 8, attribute);
    for (std::size_t i = 0; i < helpLines.size(); ++i) {
        m.printAt(helpLines[i], 6 + static_cast<int>(i), 10, attribute);
    }
    ui.app.messageLines[1] = " Bitte Drücken Sie eine Taste ! "_cp;
    std::string key;
    int boxAttribute = 16 * ui.app.boxColour;
    messageBox(ui, 1, key, boxAttribute);
}

// The box at the bottom left that says what the keys do now.
void showPrompt(Ui& ui, bool choosing) {
    GraphicsAdapter& g = ui.machine.graphics();
    const auto& labels = ui.app.active().labels;
    const std::string line(37, '\xC4');  // ─
    g.drawText(PromptRow, 1, "\xDA" + line + "\xBF");
    const std::string caption =
        choosing ? std::string("│  Aussuchen des Wertes: "_cp) + labels[XName] + " \xB3"
                 : std::string("│  Einstellen des Wertes:"_cp) + labels[YName] + " \xB3";
    g.drawText(PromptRow + 1, 1, caption);
    const char first = choosing ? RightArrow : DownArrow;
    const char second = choosing ? LeftArrow : UpArrow;
    g.drawText(PromptRow + 2, 1,
               std::string("│ mit "_cp) + first + " " + second + " bzw. " + LeftArrow +
                   std::string("─┘  - Abbruch: [Esc]  │"_cp));
    g.drawText(PromptRow + 3, 1, "\xC0" + line + "\xD9");
}

// Bounds and start of a value moved on the graph: the drawn y range, or a 0..14 scale of
// 11 rows per unit when no coordinate system was drawn yet.
void startMoving(Ui& ui, ValueCursor& cursor) {
    const AppState& app = ui.app;
    const float y = app.active().yValues[static_cast<std::size_t>(cursor.p)];
    cursor.mode = ValueCursorMode::MoveValue;
    if (app.axesDrawn == 1) {
        const AxisState& a = app.active().axis;
        cursor.lo = roundToInt16(a.yMin);
        cursor.hi = roundToInt16(a.yMax);
        cursor.r = logicalY(app, y);
        cursor.v = valueAtRow(ui, cursor.r);
    } else {
        cursor.lo = 0;
        cursor.hi = 14;
        cursor.r = roundToInt16(173.0f - 11.0f * y);
        cursor.v = static_cast<float>(173 - cursor.r) / 11.0f;
    }
}

void moveMarker(Ui& ui, int p, float newY) {
    AppState& app = ui.app;
    DataSet& set = app.active();
    const auto at = static_cast<std::size_t>(p);
    erasePointMarker(ui, logicalX(app, set.xValues[at]), logicalY(app, set.yValues[at]));
    set.yValues[at] = newY;
    drawPointMarker(ui, logicalX(app, set.xValues[at]), logicalY(app, set.yValues[at]));
}

}  // namespace

void valueCursorView(Ui& ui) {
    AppState& app = ui.app;
    if (app.active().pairCount < MinimumPairs) {
        tooFewDataMessage(ui);
        return;
    }
    showHelp(ui);
    clearDesktop(ui, 2, 24);
    saveTextScreen(ui);
    restorePage(ui);
    if (app.mousePresent == 0) {
        prepareArrowMarker(ui);
    }
    const auto scaledX = [&](float lx) { return roundToInt16(lx * app.pixelScaleX); };
    const auto scaledY = [&](float ly) { return roundToInt16(ly * app.pixelScaleY); };
    const auto saveBottomLeft = [&] {
        return saveRectangle(ui, 0, scaledY(156), scaledX(316), scaledY(199));
    };
    SavedRectangle bottomLeft = saveBottomLeft();

    GraphicsAdapter& g = ui.machine.graphics();
    g.drawText(1, 70, std::string(10, ' '));
    g.drawText(2, 70, std::string(10, ' '));
    g.drawText(1, 62, "x(    )= ");
    g.drawText(2, 61, "pH(    )= ");

    ValueCursor cursor;
    cursor.p = 1;
    for (;;) {
        showPrompt(ui, true);
        clickBeep(ui);
        cursor.mode = ValueCursorMode::SelectPair;
        cursor.pMin = 1;
        runValueCursor(ui, cursor);
        if (cursor.endKey == EscKey) {
            break;
        }
        startMoving(ui, cursor);
        clickBeep(ui);
        showPrompt(ui, false);
        runValueCursor(ui, cursor);
        if (cursor.endKey == EscKey) {
            break;
        }
        // The marker moves in the picture under the prompt too, so that putting the
        // bottom left corner back at the end does not bring the old marker back.
        restoreRectangle(ui, bottomLeft);
        moveMarker(ui, cursor.p, cursor.v);
        bottomLeft = saveBottomLeft();
    }

    restoreRectangle(ui, bottomLeft);
    g.drawText(1, 61, std::string(20, ' '));
    showPageIndicator(ui);
    const auto& labels = app.active().labels;
    const std::string titleLine = labels[Title] + " " + labels[Date];
    g.drawText(2, 79 - static_cast<int>(titleLine.size()), titleLine);
    storePage(ui);
    returnToTextScreen(ui);
}

}  // namespace veltrix
