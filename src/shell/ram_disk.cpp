#include "shell/ram_disk.h"

#include <cctype>
#include <string>

#include "core/cp437.h"
#include "machine/drives.h"
#include "shell/program.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace veltrix {

namespace {
// Kilobytes the two graphics pages need on the RAM disk.
constexpr std::int32_t PageStoreKilobytes = 256;
}  // namespace

void setupRamDisk(Ui& ui) {
    AppState& app = ui.app;
    Drives& drives = ui.machine.drives();
    const char configured = static_cast<char>(app.ramDiskNumber + 64);
    if (configured != app.ramDiskDrive) {
        app.messageLines[0] = "Wirklich RAMDISK belegen auf Laufwerk";
        app.messageLines[1] = "Abbrechen:[ESC] / Bestätigen:[Enter]"_cp;
        std::string letter(1, configured);
        std::string result;
        inputDialog(ui, 2, "RAMDRIVE Laufwerk", letter, 1, "ABCDEFGHIJKLMNabcdefghijklmn", "",
                    result, app.colourTable[2]);
        if (result != "\x1b" && !letter.empty()) {
            app.ramDiskDrive =
                static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        }
    }
    const std::string ramDisk(1, app.ramDiskDrive);
    drives.selectDrive(ramDisk);
    const int pageFiles = drives.fileCount("Bild*.*");
    drives.selectDrive(std::string(1, app.currentDrive));
    if (pageFiles < 2 && drives.diskFree(ramDisk) / 1000 < PageStoreKilobytes) {
        app.messageLines[1] = "Nicht genügend Platz auf der RAMDRIVE/DISK"_cp;
        app.messageLines[2] = "Bitte erst die Datei 'READ.ME' lesen !!";
        std::string key;
        int attribute = app.boxColour * 16 + 7;
        messageBox(ui, 2, key, attribute);
        throw EndProgram{};
    }
}

}  // namespace veltrix
