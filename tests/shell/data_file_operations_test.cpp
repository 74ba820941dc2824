// The file dialogs through the toolkit with scripted keys: save, load with its count,
// the warning before replacing a file, delete with its question, the quantity chooser,
// the directory listing, the drive letters and the RAM-disk check.
#include "shell/data_file_operations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/cp437.h"
#include "core/program_error.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/headless/script.h"
#include "machine/drives.h"
#include "shell/directory_operations.h"
#include "shell/file_chooser.h"
#include "shell/program.h"
#include "shell/quantity_chooser.h"
#include "shell/ram_disk.h"
#include "ui/colours.h"
#include "ui/ui.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

struct FileDialogs : ::testing::Test {
    FileDialogs() : top(makeTop()), machine(backend, config(top)), ui(app, machine) {
        initialiseAppState(app, CalendarDate{5, 3, 1991});
        std::int16_t keep = 0;
        applyColourScheme(ui, keep);
        app.currentMenuSlot = 2;
    }
    ~FileDialogs() override { fs::remove_all(top); }

    static fs::path makeTop() {
        char pattern[] = "/tmp/veltrix-dialogs-XXXXXX";
        fs::path path = ::mkdtemp(pattern);
        fs::create_directories(path / "c");
        fs::create_directories(path / "ram");
        return path;
    }
    static MachineConfig config(const fs::path& top) {
        MachineConfig c;
        for (auto& p : c.printers) {
            p = {PrinterDestination::Kind::Discard, {}};
        }
        c.startDirectory = (top / "c").string();
        c.ramDiskDirectory = (top / "ram").string();
        return c;
    }
    void script(const std::string& tokens) {
        for (auto& item : parseScript(tokens)) {
            backend.add(item);
        }
    }
    std::string file(const std::string& name) {
        std::ifstream in(top / "c" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(top / "c" / name, std::ios::binary) << bytes;
    }
    void twoPairs() {
        DataSet& bd = app.base();
        bd.xValues[1] = 1;
        bd.yValues[1] = 2.5f;
        bd.xValues[2] = 2;
        bd.yValues[2] = -0.5f;
        bd.pairCount = 2;
    }

    fs::path top;
    HeadlessBackend backend{false};
    Machine machine;
    AppState app;
    Ui ui;
};

TEST_F(FileDialogs, SaveThenLoadReportsTheCount) {
    twoPairs();
    script("\"Mess1\" Enter");
    saveDataSet(ui);
    const std::string saved = file("Mess1.rtk");
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved.ends_with(" 1 \r 2.5 \r 2 \r-.5 \r"));
    EXPECT_EQ(app.fileNameInput, "Mess1");

    // Overwrite warning (any key), extension "rtk" as offered, first file, the count box.
    app.base().pairCount = 5;
    script("\"x\" Enter Enter \"y\"");
    loadDataFile(ui);
    EXPECT_EQ(app.base().pairCount, 2);
    EXPECT_EQ(app.base().labels[XUnit], "ml          ");
    EXPECT_EQ(app.messageLines[1], "Es wurden  2  Werte eingeladen.");
}

TEST_F(FileDialogs, LoadingWithoutFilesOrAfterEsc) {
    script("Enter \"y\"");
    loadDataFile(ui);
    EXPECT_EQ(app.messageLines[1], " Keine pH -Datei gefunden  !!");
    EXPECT_EQ(app.base().labels[XUnit], "   ml       ") << "nothing loaded";

    twoPairs();
    script("Esc");  // the overwrite warning
    loadDataFile(ui);
    EXPECT_EQ(app.base().pairCount, 2);
}

TEST_F(FileDialogs, AnExistingFileIsReplacedOnlyWhenConfirmed) {
    twoPairs();
    put("MESS1.rtk", "old");
    script("\"MESS1\" Enter Esc");
    saveDataSet(ui);
    EXPECT_EQ(file("MESS1.rtk"), "old");
    EXPECT_EQ(app.messageLines[1], " Achtung: Datei existiert bereits!");
    script("Enter \"w\"");  // the name typed last is offered again
    saveDataSet(ui);
    EXPECT_TRUE(file("MESS1.rtk").ends_with("-.5 \r"));
}

TEST_F(FileDialogs, DeleteAsksFirstAndDeletesTheChosenFile) {
    put("MESS1.PHA", "x");
    put("MESS1.rtk", "keep");
    // A typed character that fills its field confirms it.
    script("\"pha\" Enter Enter");  // typed extension, first entry, answer "n"
    deleteChosenFile(ui, 3);
    EXPECT_TRUE(fs::exists(top / "c" / "MESS1.PHA"));
    script("\"pha\" Enter \"j\"");
    deleteChosenFile(ui, 3);
    EXPECT_FALSE(fs::exists(top / "c" / "MESS1.PHA"));
    EXPECT_EQ(file("MESS1.rtk"), "keep") << "the file of the quantity's extension stays";
}

TEST_F(FileDialogs, QuantityChooserSetsNameExtensionUnitAndBound) {
    script("Up Enter");  // from Leitwert (code 4) up to Temperatur
    chooseQuantity(ui);
    const DataSet& bd = app.base();
    EXPECT_EQ(bd.quantityCode, 3);
    EXPECT_EQ(bd.quantityExt, "tem");
    EXPECT_EQ(bd.quantitySymbol, " T");
    EXPECT_EQ(bd.labels[YName], "Temperatur  ");
    EXPECT_EQ(bd.labels[YUnit], std::string("°C"_cp) + std::string(10, ' '));
    EXPECT_EQ(bd.labels[YUpper], "    5       ");
    EXPECT_EQ(bd.labels[XUnit], "   ml       ");
    script("End Enter");  // "-  Zurück  -"
    chooseQuantity(ui);
    EXPECT_EQ(app.base().quantityCode, 3);
}

TEST_F(FileDialogs, PathAndDriveDialogs) {
    fs::create_directories(top / "c" / "Daten");
    script("\"daten\" Enter");
    changePath(ui);
    EXPECT_EQ(machine.drives().currentDirectory(), "C:\\DATEN");
    EXPECT_EQ(app.lastPath, "daten");
    script("Del Del Del Del Del \"nix\" Enter");
    try {
        changePath(ui);
        ADD_FAILURE() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), errors::PathNotFound);
    }
    EXPECT_EQ(machine.drives().currentDirectory(), "C:\\DATEN");

    script("\"e\"");
    changeDrive(ui);
    EXPECT_EQ(app.currentDrive, 'E');
    EXPECT_EQ(machine.drives().currentDriveLetter(), 'E');
    script("\"a\"");
    try {
        changeDrive(ui);
        ADD_FAILURE() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), errors::DriveNotFound);
    }
    EXPECT_EQ(app.currentDrive, 'E');

    EXPECT_EQ(offeredDriveLetters('F'), "ABCDEFabcdef");
    EXPECT_EQ(offeredDriveLetters('L'), "");
}

TEST_F(FileDialogs, ListingLayout) {
    const std::vector<DirectoryEntry> entries = {
        {"MESS1.PHA", "", false}, {"DATEN", "", true},      {"NOEXT", "", false},
        {"A.B", "", false},       {"FIFTH.TXT", "", false},
    };
    const auto lines = directoryListingLines("C:\\", entries, 123456);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "C:\\");
    EXPECT_EQ(lines[1], "MESS1   .PHA      DATEN       <DIR> NOEXT             A       .B        ");
    EXPECT_EQ(lines[2], "FIFTH   .TXT      ");
    EXPECT_EQ(lines[3], " 123456 Bytes frei");
    EXPECT_EQ(directoryListingLines("C:\\", {}, 0).size(), 2U) << "empty: directory and space";
}

TEST_F(FileDialogs, RamDiskCheck) {
    // The settings name E, the last drive: nothing is asked.
    app.ramDiskNumber = 5;
    app.ramDiskDrive = 'E';
    std::ofstream(top / "ram" / "BILD1.pie") << "x";
    std::ofstream(top / "ram" / "bild2.pie") << "x";
    setupRamDisk(ui);
    EXPECT_EQ(app.ramDiskDrive, 'E');
    EXPECT_EQ(machine.drives().currentDriveLetter(), 'C');

    // The settings name F: the question comes; Esc keeps the last drive.
    app.ramDiskNumber = 6;
    script("Esc");
    setupRamDisk(ui);
    EXPECT_EQ(app.ramDiskDrive, 'E');
    // A RAM disk on a drive that is not there has no room: the program ends.
    script("Enter \"y\"");
    EXPECT_THROW(setupRamDisk(ui), EndProgram);
    EXPECT_EQ(app.messageLines[1], "Nicht genügend Platz auf der RAMDRIVE/DISK"_cp);
}

TEST(FileChooserEntries, BaseNamesAndExtensions) {
    EXPECT_EQ(chooserEntry("MESS1.PHA   "), "MESS1   ");
    EXPECT_EQ(chooserEntry("NOEXT       "), "NOEXT   ");
    EXPECT_EQ(entryFileName("MESS1   ", "pha"), "MESS1.pha");
    EXPECT_EQ(graphicsExtension(1), "pic");
    EXPECT_EQ(graphicsExtension(2), "pih");
    EXPECT_EQ(graphicsExtension(3), "pie");
    const struct {
        int count;
        const char* line;
    } counts[] = {{2, "Es wurden  2  Werte eingeladen."},
                  {10, "Es wurden  10  Werte eingeladen."},
                  {11, "Es wurden   11  Werte eingeladen."},
                  {300, "Es wurden    300  Werte eingeladen."}};
    for (const auto& c : counts) {
        EXPECT_EQ(loadedCountLine(c.count), c.line);
    }
}

}  // namespace
}  // namespace veltrix
