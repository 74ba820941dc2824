#include "machine/graphics_memory_layouts.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

struct RowCase {
    ScreenMode mode;
    int y;
    std::size_t offset;
};

TEST(GraphicsMemoryLayouts, RowOffsetsFollowEachAdaptersInterleave) {
    const RowCase cases[] = {
        {ScreenMode::Cga640x200, 0, 0},
        {ScreenMode::Cga640x200, 1, 0x2000},
        {ScreenMode::Cga640x200, 2, 80},
        {ScreenMode::Cga640x200, 199, 0x2000 + 80 * 99},
        {ScreenMode::Cga320x200, 3, 0x2000 + 80},
        {ScreenMode::Hercules720x348, 1, 0x2000},
        {ScreenMode::Hercules720x348, 2, 0x4000},
        {ScreenMode::Hercules720x348, 3, 0x6000},
        {ScreenMode::Hercules720x348, 4, 90},
        {ScreenMode::Hercules720x348, 347, 0x6000 + 90 * 86},
        {ScreenMode::Hercules720x348, 349, 0x2000 + 90 * 87},
        {ScreenMode::Ega640x350, 1, 80},
        {ScreenMode::Ega640x350, 349, 80 * 349},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(rowOffset(layoutOf(c.mode), c.y), c.offset)
            << "mode " << static_cast<int>(c.mode) << " row " << c.y;
    }
}

struct PixelCase {
    ScreenMode mode;
    int x, y;
    std::size_t offset;
    int shift;
    int mask;
};

TEST(GraphicsMemoryLayouts, LeftmostPixelIsInTheHighBits) {
    const PixelCase cases[] = {
        {ScreenMode::Cga640x200, 0, 0, 0, 7, 1},
        {ScreenMode::Cga640x200, 7, 0, 0, 0, 1},
        {ScreenMode::Cga640x200, 8, 1, 0x2001, 7, 1},
        {ScreenMode::Cga320x200, 0, 0, 0, 6, 3},
        {ScreenMode::Cga320x200, 3, 0, 0, 0, 3},
        {ScreenMode::Cga320x200, 319, 199, 0x2000 + 80 * 99 + 79, 0, 3},
        {ScreenMode::Hercules720x348, 719, 5, 0x2000 + 90 + 89, 0, 1},
        {ScreenMode::Ega640x350, 639, 349, 27999, 0, 1},
    };
    for (const PixelCase& c : cases) {
        const PixelAddress at = pixelAddress(layoutOf(c.mode), c.x, c.y);
        EXPECT_EQ(at.offset, c.offset) << c.x << "," << c.y;
        EXPECT_EQ(at.shift, c.shift) << c.x << "," << c.y;
        EXPECT_EQ(at.mask, c.mask) << c.x << "," << c.y;
    }
}

TEST(GraphicsMemoryLayouts, PagesHoldTheWholeScreenAndThePageFileSizes) {
    // The page files and the page store copy these many bytes from each page.
    const ModeLayout& cga = layoutOf(ScreenMode::Cga640x200);
    EXPECT_EQ(cga.pageBytes, 16384);
    EXPECT_LE(rowOffset(cga, 199) + 80, 16384U);
    const ModeLayout& hercules = layoutOf(ScreenMode::Hercules720x348);
    EXPECT_EQ(hercules.pageBytes, 32768);
    EXPECT_LE(rowOffset(hercules, 347) + 90, 32768U);
    const ModeLayout& ega = layoutOf(ScreenMode::Ega640x350);
    EXPECT_EQ(ega.pages, 2);
    EXPECT_EQ(ega.planes, 4);
    EXPECT_GE(ega.pageBytes, 28000);
    EXPECT_EQ(ega.planeBytes, ega.pages * ega.pageBytes);
}

}  // namespace
}  // namespace veltrix
