// Whole-program scenarios: each folder under cases/ holds a key script ("keys"), optional
// runner options ("options"), optional start-directory files ("files/") and the
// expectations ("expect"), one per line:
//   row R C "text"        the screen shows the text from row R, column C
//   attr R C XX           the attribute byte of that cell, in hex
//   active N              the active data set
//   pairs SET N           the pair count of data set SET
//   label SET SLOT "text" a label slot of a data set (as stored, 12 characters)
//   ended | running       whether the program ended by itself
//   sound HZ TICKS        a sound with that frequency and duration was made
//   no-sound              no sound at all
//   file NAME "bytes"     a file in the start directory holds exactly these bytes
//   lpt N "bytes"         printer port N received exactly these bytes
// Every case starts with the settings file tests/scenarios/VEL-DAT.dat (an EGA/VGA colour
// installation with RAM disk E) unless its files/ bring their own or a file "no-settings"
// asks for a start without one.
// Texts are UTF-8 with \" \\ \r \n \t \xHH escapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/cp437.h"
#include "runner/scripted_run.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The quoted text starting at s[i] (at the opening quote), escapes decoded, UTF-8 kept.
std::string quoted(const std::string& s, std::size_t& i) {
    std::string out;
    if (i >= s.size() || s[i] != '"') {
        return out;
    }
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char e = s[++i];
            if (e == 'r') {
                out += '\r';
            } else if (e == 'n') {
                out += '\n';
            } else if (e == 't') {
                out += '\t';
            } else if (e == 'x' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += e;
            }
        } else {
            out += s[i];
        }
    }
    ++i;
    return out;
}

std::vector<std::string> splitOptions(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

void runCase(const fs::path& dir) {
    SCOPED_TRACE(dir.string());
    const fs::path work = fs::path(::testing::TempDir()) /
                          ("veltrix_scenario_" + dir.parent_path().filename().string() + "_" +
                           dir.filename().string());
    fs::remove_all(work);
    fs::create_directories(work);
    if (fs::exists(dir / "files")) {
        fs::copy(dir / "files", work, fs::copy_options::recursive);
    }
    if (!fs::exists(dir / "no-settings") && !fs::exists(work / "VEL-DAT.dat")) {
        fs::copy_file(fs::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
                      work / "VEL-DAT.dat");
    }
    std::vector<std::string> args = {"--dir", work.string(), "--keys-file",
                                     (dir / "keys").string()};
    if (fs::exists(dir / "options")) {
        for (auto& word : splitOptions(readWhole(dir / "options"))) {
            args.push_back(word);
        }
    }
    std::vector<fs::path> printerFiles;
    for (int port = 1; port <= 3; ++port) {
        printerFiles.push_back(work / ("lpt" + std::to_string(port) + ".out"));
        args.push_back("--lpt");
        args.push_back(std::to_string(port) + "=" + printerFiles.back().string());
    }
    ScriptedRun run(parseRunOptions(args));
    run.run();
    const TextScreen& screen = run.machine().screen();
    const AppState& state = run.state();

    std::istringstream expect(readWhole(dir / "expect"));
    std::string line;
    int lineNo = 0;
    while (std::getline(expect, line)) {
        ++lineNo;
        SCOPED_TRACE("expect line " + std::to_string(lineNo) + ": " + line);
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') {
            continue;
        }
        std::size_t rest = in.tellg() == -1 ? line.size() : static_cast<std::size_t>(in.tellg());
        auto text = [&]() {
            std::size_t q = line.find('"', rest);
            return q == std::string::npos ? std::string() : quoted(line, q);
        };
        if (kind == "row") {
            int r = 0, c = 0;
            in >> r >> c;
            rest = static_cast<std::size_t>(in.tellg());
            const std::string want = utf8ToCp437(text());
            EXPECT_EQ(cp437ToUtf8(screen.rowText(r, c, static_cast<int>(want.size()))),
                      cp437ToUtf8(want));
        } else if (kind == "attr") {
            int r = 0, c = 0;
            std::string hex;
            in >> r >> c >> hex;
            EXPECT_EQ(screen.attrAt(r, c), std::stoi(hex, nullptr, 16));
        } else if (kind == "active") {
            int n = 0;
            in >> n;
            EXPECT_EQ(state.activeSet, n);
        } else if (kind == "pairs") {
            int set = 0, n = 0;
            in >> set >> n;
            EXPECT_EQ(state.sets[static_cast<std::size_t>(set)].pairCount, n);
        } else if (kind == "label") {
            int set = 0, slot = 0;
            in >> set >> slot;
            rest = static_cast<std::size_t>(in.tellg());
            EXPECT_EQ(cp437ToUtf8(state.sets[static_cast<std::size_t>(set)]
                                      .labels[static_cast<std::size_t>(slot)]),
                      text());
        } else if (kind == "ended" || kind == "running") {
            EXPECT_EQ(run.programEnded(), kind == "ended");
        } else if (kind == "sound") {
            int hz = 0, ticks = 0;
            in >> hz >> ticks;
            bool found = false;
            for (const auto& s : run.machine().soundLog()) {
                found = found || (s.frequencyHz == hz && s.ticks == ticks);
            }
            EXPECT_TRUE(found);
        } else if (kind == "no-sound") {
            EXPECT_TRUE(run.machine().soundLog().empty());
        } else if (kind == "file") {
            std::string name;
            in >> name;
            rest = static_cast<std::size_t>(in.tellg());
            EXPECT_EQ(readWhole(work / name), text());
        } else if (kind == "lpt") {
            int port = 0;
            in >> port;
            rest = static_cast<std::size_t>(in.tellg());
            run.machine().printerPort(port).flush();
            EXPECT_EQ(readWhole(printerFiles[static_cast<std::size_t>(port - 1)]), text());
        } else {
            ADD_FAILURE() << "unknown expectation";
        }
    }
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, BehavesAsExpected) {
    runCase(GetParam());
}

std::vector<std::string> allCases() {
    std::vector<std::string> cases;
    const fs::path root = fs::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "cases";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().filename() == "keys") {
            cases.push_back(entry.path().parent_path().string());
        }
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    const fs::path p(info.param);
    std::string name = p.parent_path().filename().string() + "_" + p.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Scenario, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace veltrix
