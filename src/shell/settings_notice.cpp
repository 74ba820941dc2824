#include "shell/settings_notice.h"

#include <array>
#include <string>

#include "core/cp437.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int HerculesCode = 2;
constexpr int NoticeAttribute = 0x07;

}  // namespace

void herculesSettingsNotice(Ui& ui) {
    Machine& m = ui.machine;
    if (m.displayType() != HerculesCode || ui.app.monitorType == HerculesCode) {
        return;
    }
    const std::string border = std::string(" ╠"_cp) + std::string(61, '\xCD') + std::string("╣"_cp);
    const std::string empty = std::string(" ║"_cp) + std::string(61, ' ') + std::string("║"_cp);
    const std::array<std::string, 7> lines = {
        border,
        empty,
        std::string(" ║  Sie haben die Datei: 'drovak.dat' noch nicht auf ihre      ║"_cp),
        empty,
        std::string(" ║  Hercules-Karte umgestellt!  - Macht kaum etwas  - Taste!   ║"_cp),
        empty,
        border,
    };
    m.clearRegion(1, 1, 25, 80, NoticeAttribute);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m.printAt(lines[i], 5 + static_cast<int>(i), 10, NoticeAttribute);
    }
    waitKey(ui);
    ui.app.monitorType = HerculesCode;
}

}  // namespace veltrix
