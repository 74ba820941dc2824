#include "machine/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/program_error.h"
#include "machine/graphics_adapter.h"
#include "machine/graphics_render.h"

namespace veltrix {

namespace {

// The error number of a host failure, as the file layer reports it.
int errorOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return errors::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return errors::PermissionDenied;
        case ENOSPC:
            return errors::DiskFull;
        default:
            return 57;  // device input/output error
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports failures by longjmp; this frame holds nothing that needs a destructor.
bool encode(std::FILE* file, const GraphicsFrame& frame) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (std::size_t i = 0; i < 16; ++i) {
        colours[i].red = static_cast<png_byte>(frame.palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(frame.palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(frame.palette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        // libpng takes non-const rows but does not write to them.
        auto* row =
            const_cast<png_bytep>(frame.pixels.data() + static_cast<std::size_t>(y) *
                                                            static_cast<std::size_t>(frame.width));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void writePng(const GraphicsFrame& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() !=
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        throw ProgramError{IllegalFunctionCall};
    }
    // Pixel values beyond the palette would make an invalid file.
    for (const std::uint8_t value : frame.pixels) {
        if (value > 15) {
            throw ProgramError{IllegalFunctionCall};
        }
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw ProgramError{errorOfErrno(errno)};
    }
    errno = 0;
    const bool written = encode(file.get(), frame) && std::fflush(file.get()) == 0;
    const int error = errno;
    if (std::fclose(file.release()) != 0 || !written) {
        throw ProgramError{errorOfErrno(error != 0 ? error : errno)};
    }
}

GraphicsFrame renderPage(const GraphicsAdapter& adapter, int page) {
    const ModeLayout& layout = adapter.layout();
    if (!adapter.graphicsMode()) {
        return GraphicsFrame{};
    }
    if (page < 1 || page > layout.pages) {
        throw ProgramError{IllegalFunctionCall};
    }
    const PlaneSpans planes{adapter.planeMemory(0), adapter.planeMemory(1), adapter.planeMemory(2),
                            adapter.planeMemory(3)};
    return renderPageImage(
        layout, adapter.palette(), planes,
        static_cast<std::size_t>(layout.pageBytes) * static_cast<std::size_t>(page - 1));
}

}  // namespace veltrix
