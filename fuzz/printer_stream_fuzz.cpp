// Any bytes sent to a printer: the interpreter takes them all, and whatever it prints lies
// on the sheet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "printing/printer_language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrix::printing;
    const Paper paper = size > 0 && (data[0] & 1) != 0 ? Letter : A4;
    PrinterInterpreter printer(paper);
    printer.put(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const PrintedPage& page : printer.takePages()) {
        for (const DotImage& image : page.images) {
            if (image.x < 0 || image.y < 0 ||
                image.x + image.columns * image.dotWidth > paper.width + 1e-6 ||
                image.y + image.rows * image.dotHeight > paper.height + 1e-6 ||
                image.dots.size() != static_cast<std::size_t>(image.columns) *
                                         static_cast<std::size_t>(image.rows)) {
                std::abort();
            }
        }
        for (const PrintedCharacter& c : page.characters) {
            if (c.x < 0 || c.x > paper.width || c.y < 0 || c.y > paper.height) {
                std::abort();
            }
        }
    }
    return 0;
}
