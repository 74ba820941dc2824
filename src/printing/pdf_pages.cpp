/*
 * Turns a list of printed pages into the bytes of a PDF by drawing them with cairo on a surface
 * that streams its output into a string. The font is chosen once, before the first page, and stays
 * in force because ending a page leaves the drawing state alone. On each page the dot images come
 * first and then the characters, grouped into runs that share a line. The drawing steps don't
 * check the context's status; cairo keeps its first error there, and it is read once after the
 * last page.
 */
#include "printing/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "core/cp437.h"

namespace veltrix::printing {

namespace {

// DejaVu Sans Mono has every character of code page 437, the box and block characters
// reaching the edges of their cells so that rules join up.
constexpr const char* TextFont = "DejaVu Sans Mono";
// Where the baseline lies below the top of a character cell.
constexpr double BaselineDrop = 9.0;

// The deleters give cairo's reference-counted objects to unique_ptr, so an exception thrown
// halfway through a page still releases them.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Cairo's write callback: the closure is the output string, which has to outlive the surface
// because bytes can arrive until the surface is finished.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A one-bit mask of the image's dots; cairo packs A1 pixels into 32-bit words in the
// machine's byte order.
Surface maskOf(const DotImage& image) {
    Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, image.columns, image.rows));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo cannot make an image of the dots");
    }
    // Pixels may be touched directly only between this flush and the mark_dirty call below, which
    // tells cairo that the memory changed behind its back.
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int r = 0; r < image.rows; ++r) {
        // Rows are found by the stride in bytes, since cairo pads each one to whole 32-bit words;
        // 33 columns take 8 bytes.
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(r) * stride);
        for (int c = 0; c < image.columns; ++c) {
            if (!image.dot(c, r)) {
                continue;
            }
            // Column 33 is bit 1 of word 1: value 2 on a little-endian machine, 0x40000000 on a
            // big-endian one. A new image surface starts out all clear, so only set dots need
            // writing.
            const auto bit = static_cast<unsigned>(c % 32);
            row[c / 32] |=
                std::endian::native == std::endian::little ? 1U << bit : 0x80000000U >> bit;
        }
    }
    cairo_surface_mark_dirty(mask.get());
    return mask;
}

// One mask pixel is scaled to one dot, so 480 columns of 1.2 points cover 576 points. Black is
// painted only through the set bits, leaving whatever lies under the gaps visible.
void drawImage(cairo_t* cr, const DotImage& image) {
    if (image.columns <= 0 || image.rows <= 0) {
        return;
    }
    const Surface mask = maskOf(image);
    std::unique_ptr<cairo_pattern_t, PatternDeleter> pattern(
        cairo_pattern_create_for_surface(mask.get()));
    // Without the nearest filter, enlarging the mask could blur the edges of the dots.
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    // The save and restore keep this shift and scale from reaching the images and text drawn
    // later.
    cairo_save(cr);
    cairo_translate(cr, image.x, image.y);
    cairo_scale(cr, image.dotWidth, image.dotHeight);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, pattern.get());
    cairo_restore(cr);
}

// A run of characters printed one after the other on a line, each glyph put into its own
// cell whatever the font's advance.
void drawRun(cairo_t* cr, cairo_scaled_font_t* font, const std::vector<PrintedCharacter>& chars,
             std::size_t first, std::size_t count) {
    std::string cp437;
    for (std::size_t i = first; i < first + count; ++i) {
        cp437 += static_cast<char>(chars[i].code);
    }
    const std::string utf8 = cp437ToUtf8(cp437);
    const double x = chars[first].x;
    const double baseline = chars[first].y + BaselineDrop;
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(
            font, x, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &glyphCount,
            &clusters, &clusterCount, &flags) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo cannot set the printed text");
    }
    // Positions can be overridden only when glyphs and characters match one to one; otherwise the
    // layout cairo computed from the start of the run is kept.
    if (static_cast<std::size_t>(glyphCount) == count) {
        for (std::size_t i = 0; i < count; ++i) {
            glyphs[i].x = chars[first + i].x;
            glyphs[i].y = baseline;
        }
    }
    // The clusters tie the UTF-8 bytes to their glyphs, which lets the PDF carry the text along
    // with its shapes.
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount,
                           clusters, clusterCount, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

// Splits the characters, in the order they were printed, wherever the line changes or the next
// cell doesn't directly follow. Cells at x 0, 7.2 and 21.6 on one line give a run of two and a run
// of one.
void drawText(cairo_t* cr, const std::vector<PrintedCharacter>& chars) {
    if (chars.empty()) {
        return;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    std::size_t first = 0;
    // The loop goes one step past the end so that the last run is drawn too.
    for (std::size_t i = 1; i <= chars.size(); ++i) {
        const bool continues = i < chars.size() && chars[i].y == chars[first].y &&
                               std::fabs(chars[i].x - chars[i - 1].x - CharacterWidth) < 1e-6;
        if (!continues) {
            drawRun(cr, font, chars, first, i - first);
            first = i;
        }
    }
}

// The font at the size whose advance is one character cell.
void selectTextFont(cairo_t* cr) {
    cairo_select_font_face(cr, TextFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12.0);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, "M", &extents);
    // If "M" advanced 7.5 points at size 12, the size would become 12 * 7.2 / 7.5 = 11.52. A zero
    // advance leaves size 12 and avoids the division.
    if (extents.x_advance > 0) {
        cairo_set_font_size(cr, 12.0 * CharacterWidth / extents.x_advance);
    }
}

}  // namespace

std::string pdfDocument(const std::vector<PrintedPage>& pages, Paper paper) {
    std::string out;
    {
        Surface surface(
            cairo_pdf_surface_create_for_stream(appendTo, &out, paper.width, paper.height));
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELTRIX");
        std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
        cairo_t* cr = context.get();
        selectTextFont(cr);
        for (const PrintedPage& page : pages) {
            for (const DotImage& image : page.images) {
                drawImage(cr, image);
            }
            drawText(cr, page.characters);
            cairo_show_page(cr);
        }
        // The status is taken before the context goes away, as drawing errors are recorded there;
        // finishing the surface then writes the rest of the document into the string. A drawing
        // error takes precedence over one from the surface.
        const cairo_status_t drawn = cairo_status(cr);
        context.reset();
        cairo_surface_finish(surface.get());
        const cairo_status_t status =
            drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface.get());
        if (status != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(std::string("cairo cannot write the PDF: ") +
                                     cairo_status_to_string(status));
        }
    }
    return out;
}

}  // namespace veltrix::printing
