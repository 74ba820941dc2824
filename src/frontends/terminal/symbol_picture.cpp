#include "frontends/terminal/symbol_picture.h"

#include <chafa.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace veltrix::terminal {

namespace {

void appendNumber(std::string& out, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

void appendColour(std::string& out, bool foreground, int colour, bool trueColour) {
    if (trueColour) {
        out += foreground ? "38;2;" : "48;2;";
        appendNumber(out, (colour >> 16) & 0xFF);
        out += ';';
        appendNumber(out, (colour >> 8) & 0xFF);
        out += ';';
        appendNumber(out, colour & 0xFF);
        return;
    }
    // Chafa's 16 indexed colours are the ANSI ones.
    const int base = (colour >= 8 ? 90 : 30) + (foreground ? 0 : 10);
    appendNumber(out, base + (colour & 7));
}

}  // namespace

struct SymbolPicture::Chafa {
    ChafaSymbolMap* symbols = nullptr;
    ChafaCanvasConfig* config = nullptr;
    std::vector<std::uint8_t> rgba;
    ~Chafa() {
        if (config != nullptr) {
            chafa_canvas_config_unref(config);
        }
        if (symbols != nullptr) {
            chafa_symbol_map_unref(symbols);
        }
    }
};

SymbolPicture::SymbolPicture(int columns, int rows, bool trueColour)
    : chafa_(std::make_unique<Chafa>()), columns_(columns), rows_(rows), trueColour_(trueColour) {
    chafa_->symbols = chafa_symbol_map_new();
    // Symbols every common terminal font has, one cell wide; thin lines of the graphs
    // survive best as block eighths and box-drawing strokes.
    chafa_symbol_map_add_by_tags(
        chafa_->symbols,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                     CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                     CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF));
    chafa_symbol_map_remove_by_tags(
        chafa_->symbols,
        static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_AMBIGUOUS |
                                     CHAFA_SYMBOL_TAG_LEGACY));
    chafa_->config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(chafa_->config, columns, rows);
    chafa_canvas_config_set_canvas_mode(
        chafa_->config, trueColour ? CHAFA_CANVAS_MODE_TRUECOLOR : CHAFA_CANVAS_MODE_INDEXED_16);
    chafa_canvas_config_set_symbol_map(chafa_->config, chafa_->symbols);
    // The pages are flat colours: dithering would only add noise.
    chafa_canvas_config_set_dither_mode(chafa_->config, CHAFA_DITHER_MODE_NONE);
}

SymbolPicture::~SymbolPicture() = default;

bool SymbolPicture::append(const GraphicsFrame& frame, std::string& out) {
    const auto count =
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(std::max(frame.height, 0));
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < count) {
        return false;
    }
    auto& rgba = chafa_->rgba;
    rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t rgb = frame.palette[frame.pixels[i] & 0x0F];
        rgba[4 * i] = static_cast<std::uint8_t>(rgb >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(rgb);
        rgba[4 * i + 3] = 0xFF;
    }
    ChafaCanvas* canvas = chafa_canvas_new(chafa_->config);
    if (canvas == nullptr) {
        return false;
    }
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), frame.width,
                                 frame.height, frame.width * 4);
    int fg = -1;
    int bg = -1;
    for (int y = 0; y < rows_; ++y) {
        out += "\x1b[";
        appendNumber(out, y + 1);
        out += ";1H";
        for (int x = 0; x < columns_; ++x) {
            gint cellFg = 0;
            gint cellBg = 0;
            chafa_canvas_get_colors_at(canvas, x, y, &cellFg, &cellBg);
            cellFg = std::max(cellFg, 0);
            cellBg = std::max(cellBg, 0);
            if (cellFg != fg || cellBg != bg) {
                out += "\x1b[";
                appendColour(out, true, cellFg, trueColour_);
                out += ';';
                appendColour(out, false, cellBg, trueColour_);
                out += 'm';
                fg = cellFg;
                bg = cellBg;
            }
            gchar utf8[6];
            const gint length = g_unichar_to_utf8(chafa_canvas_get_char_at(canvas, x, y), utf8);
            out.append(utf8, static_cast<std::size_t>(length));
        }
    }
    out += "\x1b[0m";
    chafa_canvas_unref(canvas);
    return true;
}

}  // namespace veltrix::terminal
