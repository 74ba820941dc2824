// Drives over host directories: DOS paths kept inside the drive root, case-blind names,
// wildcards, 8.3 listings, the failure results of the services and the error numbers of
// the file layer.
#include "machine/drives.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "core/program_error.h"
#include "machine/machine.h"
#include "unprivileged_run.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramError& e) {
        return e.number();
    }
    return 0;
}

struct DrivesTest : ::testing::Test {
    DrivesTest() {
        char pattern[] = "/tmp/veltrix-drives-XXXXXX";
        top = ::mkdtemp(pattern);
        fs::create_directories(top / "c" / "Daten" / "Alt");
        fs::create_directories(top / "f");
        fs::create_directories(top / "outside");
        write(top / "outside" / "secret.pha", "secret");
        config.startDirectory = (top / "c").string();
        config.ramDiskDirectory = (top / "ram").string();
        fs::create_directories(config.ramDiskDirectory);
        config.drives = {{'f', (top / "f").string()}, {'G', (top / "missing").string()}};
    }
    ~DrivesTest() override { fs::remove_all(top); }

    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path top;
    MachineConfig config;
};

TEST_F(DrivesTest, DriveTableAndSelection) {
    Drives drives(config);
    EXPECT_EQ(drives.currentDriveLetter(), 'C');
    EXPECT_EQ(drives.lastDriveLetter(), 'G');  // C, D, E, F, G in a row
    drives.selectDrive("e");
    EXPECT_EQ(drives.currentDriveLetter(), 'E');
    drives.selectDrive("Q");  // does not take
    drives.selectDrive("");
    EXPECT_EQ(drives.currentDriveLetter(), 'E');
    EXPECT_EQ(drives.lastDriveLetter(), 'G');
    EXPECT_GT(drives.diskFree("c"), 0);
    EXPECT_GT(drives.diskFree(""), 0);
    EXPECT_EQ(drives.diskFree("Q"), 0);
    EXPECT_EQ(drives.diskFree("G"), 0);  // mapped, but its directory is not there
    EXPECT_EQ(drives.currentDriveLetter(), 'E');
}

TEST_F(DrivesTest, PathsStayInsideTheDriveRoot) {
    write(top / "c" / "Daten" / "Mess1.PHA", "x");
    Drives drives(config);
    drives.changeDirectory("\\DATEN\\alt");
    EXPECT_EQ(drives.currentDirectory(), "C:\\DATEN\\ALT");
    drives.changeDirectory("..");
    EXPECT_EQ(drives.currentDirectory(), "C:\\DATEN");
    EXPECT_EQ(drives.readFile("mess1.pha"), "x");
    EXPECT_EQ(drives.readFile("C:/daten/MESS1.pha"), "x");
    drives.changeDirectory("../../../..");
    EXPECT_EQ(drives.currentDirectory(), "C:\\");
    EXPECT_EQ(errorOf([&] { drives.readFile("..\\..\\outside\\secret.pha"); }),
              errors::PathNotFound);
    // Each drive keeps its own directory; a path on another drive does not change drives.
    drives.changeDirectory("daten");
    fs::create_directories(top / "f" / "sub");
    drives.changeDirectory("F:SUB");
    EXPECT_EQ(drives.currentDriveLetter(), 'C');
    EXPECT_EQ(drives.currentDirectory('F'), "F:\\SUB");
    EXPECT_EQ(drives.currentDirectory(), "C:\\DATEN");
}

TEST_F(DrivesTest, LinksLeadingOutOfTheRootAreInvisible) {
    fs::create_directory_symlink(top / "outside", top / "c" / "out");
    fs::create_symlink(top / "outside" / "secret.pha", top / "c" / "s.pha");
    fs::create_symlink(top / "c" / "Daten", top / "c" / "inner");
    Drives drives(config);
    EXPECT_EQ(errorOf([&] { drives.changeDirectory("out"); }), errors::PathNotFound);
    EXPECT_EQ(errorOf([&] { drives.readFile("s.pha"); }), errors::FileNotFound);
    EXPECT_EQ(drives.fileCount("*.pha"), 0);
    drives.changeDirectory("inner");  // a link that stays inside is an ordinary directory
    EXPECT_EQ(drives.currentDirectory(), "C:\\INNER");
}

TEST_F(DrivesTest, FailuresOfTheFileLayerCarryTheirNumbers) {
    fs::create_directories(top / "c" / "dir.pha");
    Drives drives(config);
    const struct {
        const char* path;
        int error;
    } cases[] = {
        {"nothere.pha", errors::FileNotFound}, {"nodir\\a.pha", errors::PathNotFound},
        {"Q:a.pha", errors::DriveNotFound},    {"G:a.pha", errors::DiskNotReady},
        {"dir.pha", errors::FileNotFound},     {"..", errors::FileNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { drives.readFile(c.path); }), c.error) << c.path;
    }
    EXPECT_EQ(errorOf([&] { drives.writeFileAtomically("dir.pha", "x"); }),
              errors::PermissionDenied);
    EXPECT_EQ(errorOf([&] { drives.writeFileAtomically("nodir\\a.pha", "x"); }),
              errors::PathNotFound);
    EXPECT_EQ(errorOf([&] { drives.changeDirectory("Q:\\"); }), errors::DriveNotFound);
    EXPECT_EQ(errorOf([&] { drives.changeDirectory("dir.pha\\x"); }), errors::PathNotFound);
    EXPECT_EQ(errorOf([&] { drives.changeDirectory(""); }), errors::PathNotFound);
    EXPECT_EQ(drives.currentDirectory(), "C:\\");
}

TEST_F(DrivesTest, NewFilesGetDosNames) {
    Drives drives(config);
    drives.writeFileAtomically("Langername.phas", "1");
    EXPECT_TRUE(fs::exists(top / "c" / "Langerna.pha"));
    drives.writeFileAtomically("Mess 1  .pha", "2");  // the padded chooser entry
    EXPECT_TRUE(fs::exists(top / "c" / "Mess 1.pha"));
    for (const char* bad : {"a*.pha", "a?.pha", "a.b.c", ".pha", "a\x01.pha"}) {
        EXPECT_EQ(errorOf([&] { drives.writeFileAtomically(bad, "x"); }), 64) << bad;
    }
}

TEST_F(DrivesTest, WritingReplacesOnlyWhenComplete) {
    Drives drives(config);
    write(top / "c" / "mess.pha", "old");
    fs::permissions(top / "c" / "mess.pha", fs::perms(0640));
    drives.writeFileAtomically("MESS.PHA", "new");
    EXPECT_EQ(read(top / "c" / "mess.pha"), "new");  // the existing name is kept
    EXPECT_EQ(fs::status(top / "c" / "mess.pha").permissions(), fs::perms(0640));

    // A full disk in miniature: the file size limit makes the write fail.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int error = errorOf([&] { drives.writeFileAtomically("mess.pha", "far too long"); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(error, errors::DiskFull);
    EXPECT_EQ(read(top / "c" / "mess.pha"), "new");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(top / "c")) {
        left.push_back(e.path().filename().string());
    }
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const std::string& n) { return n.starts_with('.'); }),
              0)
        << "no temporary file stays behind";
}

TEST_F(DrivesTest, ListingsShowDosNamesAndMatchWildcards) {
    for (const char* name : {"Bild1.Int", "BILD2.pie", "mess1.pha", "Messreihe-lang.pha",
                             "Messreihe-lang2.pha", "noext", ".hidden.pha"}) {
        write(top / "c" / name, "x");
    }
    fs::create_directories(top / "c" / "werte.pha");
    Drives drives(config);
    EXPECT_EQ(drives.fileCount("*.pha"), 3);
    EXPECT_EQ(drives.fileCount("bild*.*"), 2);
    EXPECT_EQ(drives.fileCount("*"), 1);  // DOS: no extension
    EXPECT_EQ(drives.fileCount("*.*"), 6);
    EXPECT_EQ(drives.fileCount("C:\\DATEN\\*.*"), 0);
    EXPECT_EQ(drives.fileCount("nodir\\*.*"), 0);
    EXPECT_EQ(drives.fileExists("vel-dat.dat"), 0);
    EXPECT_EQ(drives.fileExists("MESS1.PHA"), -1);
    EXPECT_EQ(drives.fileExists(std::string(65, 'a')), 0);

    std::vector<std::string> names(4, std::string(12, ' '));
    names[0] = "*.pha";
    drives.readFileNames(names);
    EXPECT_EQ(names[1], "MESS1.PHA   ");
    EXPECT_EQ(names[2], "MESSRE~1.PHA");
    EXPECT_EQ(names[3], "MESSRE~2.PHA");
    // An alias opens the file it stands for.
    write(top / "c" / "Messreihe-lang2.pha", "lang2");
    EXPECT_EQ(drives.readFile("messre~2.pha"), "lang2");

    const auto entries = drives.findEntries("*.*", true);
    ASSERT_EQ(entries.size(), 8U);  // with DATEN and WERTE.PHA
    EXPECT_EQ(entries.back().shortName, "WERTE.PHA");
    EXPECT_TRUE(entries.back().directory);

    drives.deleteFile("MESS1.pha");
    drives.deleteFile("werte.pha");  // a directory is not a file: passed over
    drives.deleteFile("Q:x");
    EXPECT_FALSE(fs::exists(top / "c" / "mess1.pha"));
    EXPECT_TRUE(fs::exists(top / "c" / "werte.pha"));
}

TEST_F(DrivesTest, ManyNamesOnOneStemGetAliasesThatFitAndOpenTheirOwnFile) {
    constexpr int Count = 150;
    for (int i = 0; i < Count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Messreihe-%03d.pha", i);
        write(top / "c" / name, std::to_string(i));
    }
    write(top / "c" / "MESSRE~2.PHA", "real");  // a real name is never handed out again
    Drives drives(config);
    const auto entries = drives.findEntries("*.pha", false);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(Count + 1));
    std::set<std::string> seen;
    for (const auto& e : entries) {
        const auto dot = e.shortName.find('.');
        EXPECT_LE(dot, 8U) << e.shortName;
        EXPECT_EQ(e.shortName.substr(dot), ".PHA");
        EXPECT_TRUE(seen.insert(e.shortName).second) << e.shortName;
        const std::string content = e.hostName == "MESSRE~2.PHA"
                                        ? "real"
                                        : std::to_string(std::stoi(e.hostName.substr(10, 3)));
        EXPECT_EQ(drives.readFile(e.shortName), content) << e.shortName;
    }
    // Host name order; the number skips the taken ~2; the stem shortens for longer numbers.
    const std::pair<const char*, const char*> expected[] = {
        {"Messreihe-000.pha", "MESSRE~1.PHA"}, {"Messreihe-001.pha", "MESSRE~3.PHA"},
        {"Messreihe-007.pha", "MESSRE~9.PHA"}, {"Messreihe-008.pha", "MESSR~10.PHA"},
        {"Messreihe-097.pha", "MESSR~99.PHA"}, {"Messreihe-098.pha", "MESS~100.PHA"},
        {"Messreihe-149.pha", "MESS~151.PHA"},
    };
    for (const auto& [host, alias] : expected) {
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const DirectoryEntry& e) { return e.hostName == host; });
        ASSERT_NE(it, entries.end()) << host;
        EXPECT_EQ(it->shortName, alias) << host;
    }
}

TEST_F(DrivesTest, NamesThatDifferOnlyInCaseOpenTheirOwnFiles) {
    write(top / "c" / "DUP.RTK", "upper");
    write(top / "c" / "dup.rtk", "lower");
    Drives drives(config);
    std::vector<std::string> names(3, std::string(12, ' '));
    names[0] = "*.rtk";
    drives.readFileNames(names);
    EXPECT_EQ(names[1], "DUP.RTK     ");
    EXPECT_EQ(names[2], "DUP~1.RTK   ");
    const std::pair<const char*, const char*> opens[] = {
        {"DUP.RTK", "upper"}, {"dup.rtk", "lower"}, {"DUP~1.RTK", "lower"}, {"Dup.Rtk", "upper"}};
    for (const auto& [name, content] : opens) {
        EXPECT_EQ(drives.readFile(name), content) << name;
    }
}

// The names in the directory (hidden ones included) and the content of each.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.is_directory()) {
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return out;
}

TEST_F(DrivesTest, ASetOfFilesIsReplacedWhollyOrNotAtAll) {
    const fs::path c = top / "c";
    fs::remove_all(c / "Daten");
    for (const char* ext : {"pie", "GRN", "RED", "INT"}) {
        write(c / (std::string("kurve.") + ext), std::string("old ") + ext);
    }
    const auto before = folderContents(c);
    const std::vector<std::pair<std::string, std::string>> set = {
        {"kurve.pie", "new pie"},
        {"kurve.GRN", "new GRN"},
        {"kurve.RED", "the new RED is long"},
        {"kurve.INT", "new INT"},
        {"neu.pie", "new"}};

    config.writeProtected = {(c / "kurve.RED").string()};
    {
        Drives drives(config);
        EXPECT_EQ(errorOf([&] { drives.writeFilesAtomically(set); }), errors::PermissionDenied);
    }
    EXPECT_EQ(folderContents(c), before);

    // A full disk in miniature: the third plane does not fit.
    config.writeProtected.clear();
    Drives drives(config);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int error = errorOf([&] { drives.writeFilesAtomically(set); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(error, errors::DiskFull);
    EXPECT_EQ(folderContents(c), before) << "no old file replaced, no temporary file left";

    drives.writeFilesAtomically(set);
    auto after = before;
    for (const auto& [name, bytes] : set) {
        after[name] = bytes;
    }
    EXPECT_EQ(folderContents(c), after) << "all new, and no second copy of an old one left";
}

TEST_F(DrivesTest, DeletingASetChecksEveryFileFirst) {
    const fs::path c = top / "c";
    for (const char* name : {"kurve.pie", "kurve.GRN", "kurve.RED"}) {
        write(c / name, "x");
    }
    const std::vector<std::string> set = {"kurve.pie", "kurve.GRN", "kurve.RED", "kurve.INT"};
    for (const fs::path& protectedPath : {c / "kurve.RED", c}) {
        config.writeProtected = {protectedPath.string()};
        Drives drives(config);
        EXPECT_EQ(errorOf([&] { drives.removeFiles(set); }), errors::PermissionDenied);
        EXPECT_TRUE(fs::exists(c / "kurve.pie") && fs::exists(c / "kurve.GRN") &&
                    fs::exists(c / "kurve.RED"))
            << protectedPath;
    }
    config.writeProtected.clear();
    Drives drives(config);
    drives.removeFiles(set);  // the missing INT plane is no failure
    EXPECT_FALSE(fs::exists(c / "kurve.pie") || fs::exists(c / "kurve.GRN") ||
                 fs::exists(c / "kurve.RED"));
}

// The same refusals from the host's own permissions, as a user they apply to.
TEST_F(DrivesTest, HostPermissionsRefuseLikeWriteProtection) {
    const fs::path c = top / "c";
    const fs::path locked = c / "Daten";
    for (const char* ext : {"pie", "GRN", "RED", "INT"}) {
        write(c / (std::string("kurve.") + ext), "old");
    }
    write(locked / "mess.pha", "keep");
    fs::permissions(top, fs::perms::all);
    fs::permissions(c, fs::perms::all);
    fs::permissions(c / "kurve.RED", fs::perms(0444));
    fs::permissions(locked, fs::perms(0555));
    const auto before = folderContents(c);
    const int saveError = runUnprivileged([&] {
        Drives drives(config);
        return errorOf([&] {
            drives.writeFilesAtomically({{"kurve.pie", "new"},
                                         {"kurve.GRN", "new"},
                                         {"kurve.RED", "new"},
                                         {"kurve.INT", "new"}});
        });
    });
    EXPECT_EQ(saveError, errors::PermissionDenied);
    EXPECT_EQ(folderContents(c), before);
    const int deleteError = runUnprivileged([&] {
        Drives drives(config);
        return errorOf([&] { drives.removeFiles({"DATEN\\MESS.PHA"}); });
    });
    EXPECT_EQ(deleteError, errors::PermissionDenied);
    EXPECT_TRUE(fs::exists(locked / "mess.pha"));
    fs::permissions(locked, fs::perms::all);
}

TEST(DosNames, ShortNamesAndPatterns) {
    const struct {
        const char* host;
        const char* shortName;
    } names[] = {
        {"mess1.pha", "MESS1.PHA"},
        {"VEL-DAT.dat", "VEL-DAT.DAT"},
        {"noext", "NOEXT"},
        {"Säure.pha", "S\x8EURE.PHA"},
        {"toolongname.pha", ""},
        {"a.phas", ""},
        {"a.b.c", ""},
        {"trail.", ""},
        {"a b.pha", "A B.PHA"},
        {"x\xff.pha", ""},
    };
    for (const auto& n : names) {
        EXPECT_EQ(dosShortName(n.host), n.shortName) << n.host;
    }
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } patterns[] = {
        {"MESS1.PHA", "*.pha", true},
        {"MESS1.PHA", "*.PH", false},
        {"BILD1.INT", "Bild*.*", true},
        {"BILD.INT", "Bild*.*", true},
        {"BIL.INT", "Bild*.*", false},
        {"A", "?", true},
        {"AB", "?", false},
        {"NOEXT", "*.", true},
        {"MESS1.PHA", "*", false},
        {"MESS1.PHA", "M?SS?.P?A", true},
        {"MESS1.PHA", "*S1.PHA", true},  // a star ends its part: "*S1" is "*"
    };
    for (const auto& p : patterns) {
        EXPECT_EQ(matchesDosPattern(p.name, p.pattern), p.matches) << p.name << " " << p.pattern;
    }
}

}  // namespace
}  // namespace veltrix
