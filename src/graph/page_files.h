// Graphics pages as memory-image files: a 7-byte header (0xFD, segment, offset, length,
// little-endian) and the bytes of the adapter's graphics memory. EGA/VGA pages take four
// files, one per bit plane.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace veltrix {

inline constexpr int MemoryImageHeaderBytes = 7;
inline constexpr int NotEnoughSpace = 3;  // status of savePageFile

struct PageImageFormat {
    std::vector<std::string_view> extensions;  // plane 0 first; with the dot
    int dataBytes = 0;                         // per file
    int segment = 0;
    int minimumFreeThousands = 0;  // free space a save needs, in thousands of bytes
};

const PageImageFormat& pageImageFormat(int monitorType);

// The names of a graphic's files without drive ("kurve.pie", "kurve.GRN", ...).
std::vector<std::string> pageFileNames(int monitorType, std::string_view baseName);

std::string encodeMemoryImage(int segment, std::span<const std::uint8_t> data);
// The data bytes of a memory image holding exactly expectedBytes: a short file fails with
// error 62, a wrong header or length with error 54, before anything is used.
std::vector<std::uint8_t> decodeMemoryImage(std::string_view file, int expectedBytes);

// The planes of the shown page, from the start of graphics memory.
std::vector<std::vector<std::uint8_t>> readPageImage(Ui& ui);
// Writes plane images to the start of graphics memory (all planes selected afterwards).
void writePageImage(Ui& ui, const std::vector<std::vector<std::uint8_t>>& planes);

// Writes the files of one page image under `path` + extension as one set (all replaced or,
// on a failure, none); no space check.
void writePageImageFiles(Ui& ui, const std::string& path,
                         const std::vector<std::vector<std::uint8_t>>& planes);
// Reads and checks every file of a page image before returning any of it.
std::vector<std::vector<std::uint8_t>> readPageImageFiles(Ui& ui, const std::string& path);

// Whether a drive with that many free bytes takes a page file of the display type.
bool enoughSpaceForPageFile(int monitorType, std::int32_t freeBytes);

// The current page to a user file on currentDrive; NotEnoughSpace (nothing written) when
// the drive is short of space, else 0.
int savePageFile(Ui& ui, std::string_view baseName);
// A user file from currentDrive onto the graphics screen. Files that are missing or not
// page images of this display fail through the error handler while the text screen is
// still shown.
void loadPageFile(Ui& ui, std::string_view baseName);

}  // namespace veltrix
