#include "shell/quantity_chooser.h"

#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "ui/choice_list.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

void chooseQuantity(Ui& ui) {
    AppState& app = ui.app;
    clearDesktop(ui, 2, 25);
    app.colourTable[1] = 2;
    std::vector<std::string> entries{""};
    for (int k = 1; k <= 9; ++k) {
        entries.emplace_back(QuantityTable[static_cast<std::size_t>(k)].name);
    }
    entries.emplace_back("-  Zurück  -"_cp);
    ChoiceList list;
    list.row = 4;
    list.column = 5;
    list.width = 24;
    list.boxLines = 10;
    list.visibleLines = 10;
    list.entryCount = 10;
    list.frame = true;
    list.frameWidth = 12;
    list.title = " Wahl der Meßgröße "_cp;
    list.windowColour = app.colourTable[1];
    list.entries = entries;
    list.shadow = ShadowBelowAndRight;
    DataSet& set = app.active();
    int selection = set.quantityCode == 0 ? 5 : set.quantityCode;
    int chosenRow = 0;
    chooseFromList(ui, list, selection, chosenRow);
    if (selection >= 1 && selection <= 9) {
        const Quantity& q = QuantityTable[static_cast<std::size_t>(selection)];
        set.labels[YName] = padLabel(q.name);
        set.quantityCode = static_cast<std::int16_t>(selection);
        set.quantitySymbol = q.symbol;
        set.quantityExt = q.extension;
        // The quantity's own first unit, not a copy of the pH unit for every quantity.
        set.labels[YUnit] = padLabel(q.firstUnit);
        set.labels[YUpper] = padLabel(RoundBounds[static_cast<std::size_t>(selection)]);
    }
    clearDesktop(ui, 2, 25);
}

}  // namespace veltrix
