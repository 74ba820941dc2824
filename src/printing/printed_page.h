// What a printer put on paper: characters in their cells and dot images, positioned in
// points (1/72 inch) from the top left corner of the sheet.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrix::printing {

struct Paper {
    double width = 0;  // points
    double height = 0;
};

inline constexpr Paper A4{595.2756, 841.8898};
inline constexpr Paper Letter{612.0, 792.0};

// Both printers print 10 characters per inch and 6 lines per inch unless told otherwise.
inline constexpr double CharacterWidth = 7.2;
inline constexpr double CharacterHeight = 12.0;

struct PrintedCharacter {
    double x = 0;           // left edge of the character cell
    double y = 0;           // top edge of the character cell
    std::uint8_t code = 0;  // code page 437
};

// A block of dots: columns x rows, one byte per dot (nonzero: a dot), row by row.
struct DotImage {
    double x = 0;
    double y = 0;
    double dotWidth = 0;
    double dotHeight = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> dots;

    bool dot(int column, int row) const {
        return dots[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(column)] != 0;
    }
};

struct PrintedPage {
    std::vector<PrintedCharacter> characters;
    std::vector<DotImage> images;

    bool empty() const { return characters.empty() && images.empty(); }
};

}  // namespace veltrix::printing
