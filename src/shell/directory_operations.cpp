#include "shell/directory_operations.h"

#include <algorithm>
#include <cctype>

#include "core/cp437.h"
#include "core/number_text.h"
#include "core/program_error.h"
#include "core/text_helpers.h"
#include "shell/data_file_texts.h"
#include "ui/colours.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int CellWidth = 18;
constexpr int CellsPerLine = 80 / CellWidth;
constexpr int LastDesktopRow = 24;

std::string listingCell(const DirectoryEntry& entry) {
    const auto dot = entry.shortName.find('.');
    std::string cell = padRight(entry.shortName.substr(0, dot), 8);
    cell += padRight(dot == std::string::npos ? "" : entry.shortName.substr(dot), 4);
    cell += entry.directory ? "<DIR> " : "      ";
    return cell;
}

}  // namespace

std::vector<std::string> directoryListingLines(std::string_view directory,
                                               const std::vector<DirectoryEntry>& entries,
                                               std::int32_t freeBytes) {
    std::vector<std::string> lines{std::string(directory)};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i % CellsPerLine == 0) {
            lines.emplace_back();
        }
        lines.back() += listingCell(entries[i]);
    }
    const std::string free = std::to_string(freeBytes);
    lines.push_back(" " + free + " Bytes frei");
    return lines;
}

void showDirectoryListing(Ui& ui, int firstRow, std::string_view searchPattern,
                          bool withDirectories, int attribute) {
    Drives& drives = ui.machine.drives();
    const auto lines = directoryListingLines(drives.currentDirectory(),
                                             drives.findEntries(searchPattern, withDirectories),
                                             drives.diskFree(""));
    int row = firstRow;
    for (const auto& line : lines) {
        if (row > LastDesktopRow) {
            break;
        }
        ui.machine.printAt(line, row++, 1, attribute);
    }
}

void listDirectory(Ui& ui) {
    clearDesktop(ui, 2, 24);
    ui.machine.mouseHide();
    showDirectoryListing(ui, 3, "*.*", true, ui.app.colourTable[2]);
    ui.machine.mouseShow();
    ui.app.messageLines[1] = "Drücken Sie eine beliebige Taste"_cp;
    std::string key;
    int attribute = 16 * windowColour(ui);
    messageBox(ui, 1, key, attribute);
    clearDesktop(ui, 2, 24);
}

void changePath(Ui& ui) {
    AppState& app = ui.app;
    app.messageLines[0] = "Abbrechen:[Esc] oder Bestätigen [Enter]"_cp;
    std::string path = app.lastPath;
    std::string result;
    inputDialog(ui, 1, "Aktuelles Verzeichnis", path, 30, textChars, "", result,
                app.colourTable[2]);
    if (result == "\x1b") {
        return;
    }
    app.lastPath = path;
    ui.machine.drives().changeDirectory(path);
}

std::string offeredDriveLetters(char ramDiskDrive) {
    constexpr std::string_view letters = "ABCDEFGHIJK";
    const auto last = letters.find(ramDiskDrive);
    if (last == std::string_view::npos) {
        return {};
    }
    std::string offered(letters.substr(0, last + 1));
    for (std::size_t i = 0; i <= last; ++i) {
        offered += static_cast<char>(letters[i] + 32);
    }
    return offered;
}

void changeDrive(Ui& ui) {
    AppState& app = ui.app;
    app.messageLines[0] = "Abbrechen:[ESC] / Bestätigen:[Enter]"_cp;
    std::string letter(1, app.currentDrive);
    std::string result;
    std::string offered = offeredDriveLetters(app.ramDiskDrive);
    if (offered.empty()) {
        offered = letter;  // only the start value can be confirmed
    }
    inputDialog(ui, 1, " Aktuelles Laufwerk ", letter, 1, offered, "", result, app.colourTable[2]);
    if (result == "\x1b" || letter.empty()) {
        return;
    }
    Drives& drives = ui.machine.drives();
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    if (!drives.driveExists(wanted)) {
        throw ProgramError{errors::DriveNotFound};
    }
    // A drive without its medium is reported before it becomes current.
    static_cast<void>(drives.findEntries(std::string{wanted} + ":\\*.*", true));
    app.currentDrive = wanted;
    drives.selectDrive(std::string(1, wanted));
}

}  // namespace veltrix
