// Any bytes as a graphics page file of each display type: the reader accepts exactly a
// complete memory image of the display's size or fails with error 54 or 62; an accepted
// image is written back byte for byte and fits the adapter's memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/program_error.h"
#include "graph/graphics_screen.h"
#include "graph/page_files.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int monitorType : {1, 2, 3}) {
        const PageImageFormat& format = pageImageFormat(monitorType);
        std::vector<std::uint8_t> image;
        try {
            image = decodeMemoryImage(bytes, format.dataBytes);
        } catch (const ProgramError& e) {
            if (e.number() != 54 && e.number() != errors::InputPastEnd) {
                std::abort();
            }
            continue;
        }
        if (image.size() != static_cast<std::size_t>(format.dataBytes)) {
            std::abort();
        }
        // Segment and offset of the header are not used; everything else must come back.
        const std::string again = encodeMemoryImage(format.segment, image);
        if (again.substr(MemoryImageHeaderBytes) != bytes.substr(MemoryImageHeaderBytes) ||
            again[0] != bytes[0] || again.substr(5, 2) != bytes.substr(5, 2)) {
            std::abort();
        }
        GraphicsAdapter adapter(monitorType == 2 ? DisplayKind::Hercules : DisplayKind::Ega);
        adapter.setMode(graphicsModeOf(monitorType));
        adapter.writeBlock(0, image);
        (void)adapter.frame();
    }
    return 0;
}
