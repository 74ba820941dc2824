// Build-time converter: reads Linux console fonts (PSF 1 or 2, gzip-compressed) and writes
// a C++ source with one 8-pixel-wide bitmap font per requested height, in code page 437
// order. Each CP437 character is looked up through the fonts' Unicode tables, trying the
// fonts of a chain in turn; a glyph taken from a font of another height is resampled by
// rows. A character that no font of its chain has fails the build, so a font package that
// changes underneath us is noticed instead of printing blanks.
//
// The Unicode console fonts draw the double-line box characters with their single-line
// glyphs. A font named with the suffix "@doublelines" is a PC code-page font without a
// Unicode table, laid out like code page 437 in its box-drawing block; it supplies only
// the double-line characters (U+2550..U+256C), so the frames of the dialogs stay double.
//
// Usage: psf_to_cp437 OUTPUT.cpp SYMBOL HEIGHT FONT.psf.gz[,FONT2.psf.gz...] [SYMBOL ...]
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp437.h"

namespace {

struct PsfFont {
    std::string path;
    int width = 8;
    int height = 0;
    int bytesPerRow = 1;
    std::vector<std::vector<std::uint8_t>> glyphs;  // rows, bytesPerRow bytes each
    std::map<char32_t, std::size_t> glyphOf;
};

std::vector<std::uint8_t> readGzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw std::runtime_error("cannot open " + path);
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[65536];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) {
        data.insert(data.end(), buffer, buffer + n);
    }
    gzclose(file);
    if (n < 0) {
        throw std::runtime_error("cannot read " + path);
    }
    return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return d.at(at) | (d.at(at + 1) << 8) | (d.at(at + 2) << 16) |
           (static_cast<std::uint32_t>(d.at(at + 3)) << 24);
}

// Decodes one UTF-8 sequence of a PSF 2 Unicode table entry.
char32_t utf8At(const std::vector<std::uint8_t>& d, std::size_t& i) {
    const std::string_view s(reinterpret_cast<const char*>(d.data()), d.size());
    return veltrix::decodeUtf8(s, i);
}

constexpr std::string_view DoubleLinesSuffix = "@doublelines";

bool isDoubleLine(char32_t cp) {
    return cp >= 0x2550 && cp <= 0x256C;
}

PsfFont loadPsf(const std::string& name) {
    const bool doubleLinesOnly =
        name.size() > DoubleLinesSuffix.size() && name.ends_with(DoubleLinesSuffix);
    const std::string path =
        doubleLinesOnly ? name.substr(0, name.size() - DoubleLinesSuffix.size()) : name;
    const std::vector<std::uint8_t> d = readGzip(path);
    PsfFont font;
    font.path = path;
    std::size_t glyphCount = 0;
    std::size_t glyphBytes = 0;
    std::size_t offset = 0;
    bool hasTable = false;
    bool psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        glyphCount = (d[2] & 0x01) ? 512 : 256;
        hasTable = (d[2] & 0x06) != 0;
        font.height = d[3];
        glyphBytes = d[3];
        offset = 4;
    } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572) {
        psf2 = true;
        offset = le32(d, 8);
        hasTable = (le32(d, 12) & 1) != 0;
        glyphCount = le32(d, 16);
        glyphBytes = le32(d, 20);
        font.height = static_cast<int>(le32(d, 24));
        font.width = static_cast<int>(le32(d, 28));
        font.bytesPerRow = (font.width + 7) / 8;
    } else {
        throw std::runtime_error(path + " is not a PSF font");
    }
    if (!hasTable && !doubleLinesOnly) {
        throw std::runtime_error(path + " has no Unicode table");
    }
    if (d.size() < offset + glyphCount * glyphBytes) {
        throw std::runtime_error(path + " is cut short");
    }
    for (std::size_t g = 0; g < glyphCount; ++g) {
        const auto* start = d.data() + offset + g * glyphBytes;
        font.glyphs.emplace_back(start, start + glyphBytes);
    }
    if (doubleLinesOnly) {
        for (std::size_t ch = 0; ch < 256 && ch < glyphCount; ++ch) {
            const char32_t cp = veltrix::cp437ToUnicodeTable[ch];
            if (isDoubleLine(cp)) {
                font.glyphOf.emplace(cp, ch);
            }
        }
        return font;
    }
    std::size_t i = offset + glyphCount * glyphBytes;
    std::size_t glyph = 0;
    // Entries list the code points of each glyph; sequences after a separator are
    // combinations, which a single CP437 cell cannot use.
    bool inSequence = false;
    while (glyph < glyphCount && i < d.size()) {
        char32_t cp = 0;
        if (psf2) {
            if (d[i] == 0xFF) {
                ++i;
                ++glyph;
                inSequence = false;
                continue;
            }
            if (d[i] == 0xFE) {
                ++i;
                inSequence = true;
                continue;
            }
            cp = utf8At(d, i);
        } else {
            if (i + 1 >= d.size()) {
                break;
            }
            cp = static_cast<char32_t>(d[i] | (d[i + 1] << 8));
            i += 2;
            if (cp == 0xFFFF) {
                ++glyph;
                inSequence = false;
                continue;
            }
            if (cp == 0xFFFE) {
                inSequence = true;
                continue;
            }
        }
        if (!inSequence) {
            font.glyphOf.emplace(cp, glyph);
        }
    }
    return font;
}

// Look-alikes the console fonts carry under another code point.
char32_t alternativeOf(char32_t cp) {
    switch (cp) {
        case 0x25BA:
            return 0x25B6;  // black right-pointing pointer / triangle
        case 0x25C4:
            return 0x25C0;  // black left-pointing pointer / triangle
        default:
            return 0;
    }
}

// The leftmost 8 columns of a glyph as one byte per row, resampled to the wanted height.
std::vector<std::uint8_t> glyphRows(const PsfFont& font, std::size_t glyph, int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
        const int sourceRow = (2 * r + 1) * font.height / (2 * height);
        rows[static_cast<std::size_t>(r)] =
            font.glyphs[glyph][static_cast<std::size_t>(sourceRow * font.bytesPerRow)];
    }
    return rows;
}

std::vector<std::uint8_t> buildFont(const std::vector<PsfFont>& chain, int height) {
    std::vector<std::uint8_t> out;
    for (std::size_t ch = 0; ch < 256; ++ch) {
        const char32_t cp = veltrix::cp437ToUnicodeTable[ch];
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(height), 0);
        if (ch != 0) {
            bool found = false;
            for (const char32_t wanted : {cp, alternativeOf(cp)}) {
                for (const PsfFont& font : chain) {
                    auto it = font.glyphOf.find(wanted);
                    if (wanted != 0 && it != font.glyphOf.end()) {
                        rows = glyphRows(font, it->second, height);
                        found = true;
                        break;
                    }
                }
                if (found) {
                    break;
                }
            }
            if (!found) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
                throw std::runtime_error(std::string("no font of the chain has ") + hex);
            }
        }
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp SYMBOL HEIGHT FONTS [SYMBOL HEIGHT FONTS]...\n",
                     argv[0]);
        return 2;
    }
    try {
        std::ostringstream code;
        code << "// Generated at build time from the system's console fonts; do not edit.\n"
                "#include \"machine/graphics_font.h\"\n\nnamespace veltrix {\n";
        for (int a = 2; a + 2 < argc; a += 3) {
            const std::string symbol = argv[a];
            const int height = std::stoi(argv[a + 1]);
            std::vector<PsfFont> chain;
            for (const std::string& path : splitCommas(argv[a + 2])) {
                chain.push_back(loadPsf(path));
            }
            const std::vector<std::uint8_t> rows = buildFont(chain, height);
            code << "\nconst std::uint8_t " << symbol << "[" << rows.size() << "] = {";
            for (std::size_t i = 0; i < rows.size(); ++i) {
                code << (i % 14 == 0 ? "\n    " : " ") << static_cast<int>(rows[i]) << ",";
            }
            code << "\n};\n";
        }
        code << "\n}  // namespace veltrix\n";
        std::ofstream out(argv[1], std::ios::binary);
        out << code.str();
        if (!out) {
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "psf_to_cp437: %s\n", e.what());
        return 1;
    }
    return 0;
}
