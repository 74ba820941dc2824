// A PDF page rasterised by poppler's pdftoppm (an independent reader of what cairo wrote)
// into grey pixels, and its text by pdftotext.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace veltrix::printing {

struct GreyPage {
    int width = 0;
    int height = 0;
    double dpi = 0;
    std::vector<unsigned char> pixels;

    // The pixel under a point of the sheet (in points from the top left corner).
    int at(double xPoints, double yPoints) const {
        const int x = static_cast<int>(xPoints * dpi / 72);
        const int y = static_cast<int>(yPoints * dpi / 72);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 255;
        }
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    bool dark(double xPoints, double yPoints) const { return at(xPoints, yPoints) < 128; }
};

// A fresh directory of this process's own (tests of several builds and test programs run
// at the same time), removed when the process ends.
inline std::filesystem::path scratchDirectory(const std::string& name) {
    static const auto root = [] {
        const auto dir = std::filesystem::path(::testing::TempDir()) /
                         ("veltrix_printing_" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(::testing::TempDir()) /
                                            ("veltrix_printing_" + std::to_string(::getpid())),
                                        ignored);
        });
        return dir;
    }();
    const auto dir = root / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Page `page` (from 1) of the PDF at the resolution, through pdftoppm's PGM output.
inline GreyPage rasterise(const std::filesystem::path& pdf, double dpi, int page = 1) {
    const auto prefix = pdf.parent_path() / (pdf.stem().string() + "_p" + std::to_string(page));
    const std::string command = "pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf.string() + "' '" + prefix.string() + "'";
    GreyPage out;
    out.dpi = dpi;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << command;
        return out;
    }
    const std::string pgm = readBytes(prefix.string() + ".pgm");
    std::istringstream header(pgm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> out.width >> out.height >> maxValue;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    if (magic != "P5" || maxValue != 255 ||
        pgm.size() <
            start + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height)) {
        ADD_FAILURE() << "pdftoppm wrote no greyscale picture";
        return out;
    }
    out.pixels.assign(pgm.begin() + static_cast<long>(start), pgm.end());
    return out;
}

inline std::string pdfText(const std::filesystem::path& pdf) {
    const auto text = pdf.parent_path() / (pdf.stem().string() + ".txt");
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "pdftotext failed: " << command;
        return {};
    }
    return readBytes(text);
}

inline int pdfPageCount(const std::filesystem::path& pdf) {
    const auto info = pdf.parent_path() / (pdf.stem().string() + ".info");
    const std::string command = "pdfinfo '" + pdf.string() + "' > '" + info.string() + "'";
    if (std::system(command.c_str()) != 0) {
        return -1;
    }
    std::istringstream lines(readBytes(info));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("Pages:")) {
            return std::stoi(line.substr(6));
        }
    }
    return -1;
}

}  // namespace veltrix::printing
