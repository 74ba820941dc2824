#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_error.h"
#include "error_number.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"
#include "machine/png_writer.h"

namespace veltrix {
namespace {

std::filesystem::path scratchFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "veltrix_graphics_png";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Reads a PNG back as 0xRRGGBB per pixel through libpng's own reader.
std::vector<std::uint32_t> readRgb(const std::filesystem::path& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        ADD_FAILURE() << image.message;
        return {};
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> rgb;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        rgb.push_back(
            static_cast<std::uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]));
    }
    return rgb;
}

TEST(GraphicsPng, PagesAreWrittenPixelForPixelInTheDisplaysColours) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    adapter.setMode(ScreenMode::Ega640x350);
    adapter.setBackground(1);
    adapter.setActivePage(1);
    adapter.drawLine(0, 349, 639, 0, 14);
    adapter.setPixel(5, 7, 4);

    const auto path = scratchFile("page2.png");
    writePng(renderPage(adapter, 2), path.string());
    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> rgb = readRgb(path, width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 350);
    EXPECT_EQ(rgb[349 * 640 + 0], 0xFFFF55U);
    EXPECT_EQ(rgb[0 * 640 + 639], 0xFFFF55U);
    EXPECT_EQ(rgb[7 * 640 + 5], 0xAA0000U);
    EXPECT_EQ(rgb[100 * 640 + 5], 0x0000AAU) << "background shows blue";

    const GraphicsFrame page1 = renderPage(adapter, 1);
    EXPECT_EQ(page1.pixels[349 * 640], 0) << "page 1 stays empty";
}

TEST(GraphicsPng, InterleavedModesRenderTheirMemory) {
    for (const ScreenMode mode :
         {ScreenMode::Cga640x200, ScreenMode::Cga320x200, ScreenMode::Hercules720x348}) {
        GraphicsAdapter adapter(DisplayKind::Ega);
        adapter.setMode(mode);
        adapter.drawText(2, 1, "Test");
        adapter.fillBox(3, 30, 9, 40, 2);
        const GraphicsFrame frame = renderPage(adapter, 1);
        ASSERT_EQ(frame.width, adapter.layout().width);
        for (int y = 0; y < frame.height; y += 7) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(frame.pixels[static_cast<std::size_t>(y * frame.width + x)],
                          adapter.pixel(x, y));
            }
        }
        EXPECT_EQ(errorOf([&] { (void)renderPage(adapter, 2); }), 5) << "one page only";
    }
}

TEST(GraphicsPng, UnwritableFilesAndEmptyFramesFail) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    EXPECT_EQ(renderPage(adapter, 1).width, 0) << "text mode";
    EXPECT_EQ(errorOf([&] { writePng(renderPage(adapter, 1), scratchFile("x.png").string()); }), 5);
    adapter.setMode(ScreenMode::Cga640x200);
    const GraphicsFrame frame = renderPage(adapter, 1);
    EXPECT_EQ(errorOf([&] { writePng(frame, (scratchFile("no") / "such" / "dir.png").string()); }),
              76);
}

}  // namespace
}  // namespace veltrix
