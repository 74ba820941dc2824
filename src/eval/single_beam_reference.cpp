#include "eval/single_beam_reference.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "core/number_text.h"
#include "core/program_error.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/separator_line.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

constexpr int Column = 5;
constexpr int Row = 5;
constexpr int Width = 68;
constexpr int Height = 16;

void showConditions(Ui& ui) {
    Machine& m = ui.machine;
    const int w = windowColour(ui);
    drawWindow(ui, Column, Row, Width, Height, w, ShadowBelowAndRight);
    m.printAt(" Umrechnen von Spektren für Einstrahlphotometer"_cp, 6, 10, 15);
    m.printAt(separatorLine(Width), 7, Column, w);
    const std::array<std::string_view, 11> lines = {
        "Achtung: Folgende Bedingungen müssen für die Umrechnung"_cp,
        "erfüllt sein:  "_cp,
        "",
        " 1. Die Daten des 'Leerwertes' bzw. der Referenz müssen als Ba-"_cp,
        "    sisdatensatz geladen sein.",
        " 2. Die umzurechnenden Daten müssen als aktueller Datensatz ge-"_cp,
        "    laden sein.",
        " 3. Startwellenlänge, wellenlängenabstande und Anzahl der Werte-"_cp,
        "    müssen identisch sein!"_cp,
        "",
        "  Die umgerechneten Daten sind dann der neue aktuelle Datensatz",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m.printAt(lines[i], 8 + static_cast<int>(i), 7, w);
    }
}

void reportUnchanged(Ui& ui, int unchanged) {
    auto& lines = ui.app.messageLines;
    lines[1] = " Achtung:" + numberText(static_cast<std::int16_t>(unchanged)) +
               std::string(" Wert(e) blieben unverändert, "_cp);
    lines[2] = " denn der Basiswert dazu ist 0 oder fehlt!  ";
    lines[3] = " Weiter: beliebige Taste!                   ";
    int attribute = 16 * ui.app.boxColour + 7;
    std::string key;
    messageBox(ui, 3, key, attribute);
}

}  // namespace

int referenceSpectrum(AppState& app) {
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    // A quotient beyond the single-precision range is an overflow, found before anything
    // is divided.
    for (int i = 1; i <= ad.pairCount && i <= bd.pairCount; ++i) {
        if (bd.yValues[i] != 0.0f && !std::isfinite(ad.yValues[i] / bd.yValues[i] * 100.0f)) {
            throw ProgramError{errors::Overflow};
        }
    }
    int unchanged = 0;
    for (int i = 1; i <= ad.pairCount; ++i) {
        if (i > bd.pairCount || bd.yValues[i] == 0.0f) {
            ++unchanged;
            continue;
        }
        ad.yValues[i] = ad.yValues[i] / bd.yValues[i] * 100.0f;
    }
    return unchanged;
}

void spectrumReference(Ui& ui) {
    pushWindow(ui, Column, Row, Width + 2, Height + 1);
    showConditions(ui);
    waitKey(ui);
    popWindow(ui, Column, Row, Width + 2, Height + 1);
    const int unchanged = referenceSpectrum(ui.app);
    if (unchanged > 0) {
        reportUnchanged(ui, unchanged);
    }
}

}  // namespace veltrix
