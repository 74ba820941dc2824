#include "eval/term_formula_help.h"

#include <array>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "eval/conversion_screen.h"
#include "machine/graphics_adapter.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int TopRow = 5;
constexpr int BottomRow = 16;
constexpr int LeftColumn = 3;
constexpr int InnerWidth = 34;

}  // namespace

void showFormulaHelp(Ui& ui) {
    GraphicsAdapter& g = ui.machine.graphics();
    const GraphicsImage covered = g.getImage(16, 16, 304, 128);
    g.drawText(TopRow, LeftColumn, boxRow("┌"_cp, "─"_cp, InnerWidth, "┐"_cp));
    for (int row = TopRow + 1; row < BottomRow; ++row) {
        g.drawText(row, LeftColumn, boxRow("│"_cp, " ", InnerWidth, "│"_cp));
    }
    g.drawText(BottomRow, LeftColumn, boxRow("└"_cp, "─"_cp, InnerWidth, "┘"_cp));
    const std::array<std::string_view, 10> lines = {
        "Folgende Operationen sind möglich:"_cp,
        "",
        " +   -   /   *   ^    LN   LOG",
        "",
        "Es gelten die mathematischen Re-",
        "geln für Klammern etc. "_cp,
        "",
        "Beispiel für eine Eingabe:"_cp,
        "",
        " 10*(12^3+4E-13)/LOG(8)+LN(4)◄┘"_cp,
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        g.drawText(TopRow + 1 + static_cast<int>(i), LeftColumn + 1, lines[i]);
    }
    waitKey(ui);
    g.putImage(16, 16, covered, PutMode::Replace);
}

}  // namespace veltrix
