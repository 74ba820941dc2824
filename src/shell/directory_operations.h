// "Inhaltsverzeichnis", "ZugriffsPfad" and "Laufwerk": the directory of the current drive
// and the choice of directory and drive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/drives.h"

namespace veltrix {

struct Ui;

// The listing layout: the directory line, then cells of 18 characters (name padded to 8,
// dot and extension padded to 4, six blanks or "<DIR> "), four to a line, then the free
// space (" n Bytes frei").
std::vector<std::string> directoryListingLines(std::string_view directory,
                                               const std::vector<DirectoryEntry>& entries,
                                               std::int32_t freeBytes);

// Prints the listing of the entries matching the search pattern in the current directory
// from the row at column 1, as far as row 24.
void showDirectoryListing(Ui& ui, int firstRow, std::string_view searchPattern,
                          bool withDirectories, int attribute);

// "Datei" item 9.
void listDirectory(Ui& ui);
// "Datei" item 10.
void changePath(Ui& ui);
// "Datei" item 11.
void changeDrive(Ui& ui);

// The letters offered by "Laufwerk": "A" up to the RAM disk's letter within "ABCDEFGHIJK",
// upper and lower case; none when the RAM disk lies beyond "K".
std::string offeredDriveLetters(char ramDiskDrive);

}  // namespace veltrix
