// The scenario folders under tests/scenarios/cases/ (each holds a "keys" script), shared by
// the headless scenario test and the same scenarios run through the window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrix {

inline std::vector<std::string> allScenarioCases() {
    namespace fs = std::filesystem;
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

// "area_case", with every character a test name cannot hold made "_".
inline std::string scenarioCaseName(const ::testing::TestParamInfo<std::string>& info) {
    const std::filesystem::path p(info.param);
    std::string name = p.parent_path().filename().string() + "_" + p.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

}  // namespace veltrix
