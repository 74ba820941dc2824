#include "graph/page_files.h"

#include "core/program_error.h"
#include "graph/graphics_screen.h"
#include "machine/drives.h"
#include "machine/graphics_adapter.h"

namespace veltrix {

namespace {

// What BLOAD says of a file that is no memory image.
constexpr int BadFileMode = 54;

void putWord(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

int wordAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::string userPath(const Ui& ui, std::string_view baseName) {
    return std::string(1, ui.app.currentDrive) + ":" + std::string(baseName);
}

}  // namespace

const PageImageFormat& pageImageFormat(int monitorType) {
    static const PageImageFormat cga{{".pic"}, 0x4000, 0xB800, 17};
    static const PageImageFormat hercules{{".pih"}, 0x8000, 0xB000, 26};
    static const PageImageFormat ega{{".pie", ".GRN", ".RED", ".INT"}, 28000, 0xA000, 256};
    switch (monitorType) {
        case 2:
            return hercules;
        case 3:
            return ega;
        default:
            return cga;
    }
}

std::vector<std::string> pageFileNames(int monitorType, std::string_view baseName) {
    std::vector<std::string> names;
    for (std::string_view ext : pageImageFormat(monitorType).extensions) {
        names.push_back(std::string(baseName) + std::string(ext));
    }
    return names;
}

std::string encodeMemoryImage(int segment, std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve(MemoryImageHeaderBytes + data.size());
    out += static_cast<char>(0xFD);
    putWord(out, segment);
    putWord(out, 0);
    putWord(out, static_cast<int>(data.size()));
    out.append(reinterpret_cast<const char*>(data.data()), data.size());
    return out;
}

std::vector<std::uint8_t> decodeMemoryImage(std::string_view file, int expectedBytes) {
    const auto expected = static_cast<std::size_t>(expectedBytes);
    if (file.size() < MemoryImageHeaderBytes) {
        throw ProgramError{errors::InputPastEnd};
    }
    if (static_cast<unsigned char>(file[0]) != 0xFD ||
        static_cast<std::size_t>(wordAt(file, 5)) != expected) {
        throw ProgramError{BadFileMode};
    }
    if (file.size() < MemoryImageHeaderBytes + expected) {
        throw ProgramError{errors::InputPastEnd};
    }
    if (file.size() > MemoryImageHeaderBytes + expected) {
        throw ProgramError{BadFileMode};
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.data()) + MemoryImageHeaderBytes;
    return {data, data + expected};
}

std::vector<std::vector<std::uint8_t>> readPageImage(Ui& ui) {
    GraphicsAdapter& g = ui.machine.graphics();
    const PageImageFormat& format = pageImageFormat(ui.app.monitorType);
    std::vector<std::vector<std::uint8_t>> planes(format.extensions.size());
    for (std::size_t p = 0; p < planes.size(); ++p) {
        if (format.extensions.size() > 1) {
            g.portOut(0x3CE, 4);
            g.portOut(0x3CF, static_cast<int>(p));
        }
        planes[p].resize(static_cast<std::size_t>(format.dataBytes));
        g.readBlock(0, planes[p]);
    }
    if (format.extensions.size() > 1) {
        g.portOut(0x3CE, 4);
        g.portOut(0x3CF, 0);
    }
    return planes;
}

void writePageImage(Ui& ui, const std::vector<std::vector<std::uint8_t>>& planes) {
    GraphicsAdapter& g = ui.machine.graphics();
    const bool planar = planes.size() > 1;
    for (std::size_t p = 0; p < planes.size(); ++p) {
        if (planar) {
            g.portOut(0x3C4, 2);
            g.portOut(0x3C5, 1 << p);
        }
        g.writeBlock(0, planes[p]);
    }
    if (planar) {
        g.portOut(0x3C4, 2);
        g.portOut(0x3C5, 15);
    }
}

void writePageImageFiles(Ui& ui, const std::string& path,
                         const std::vector<std::vector<std::uint8_t>>& planes) {
    const PageImageFormat& format = pageImageFormat(ui.app.monitorType);
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t p = 0; p < planes.size(); ++p) {
        files.emplace_back(path + std::string(format.extensions[p]),
                           encodeMemoryImage(format.segment, planes[p]));
    }
    // The planes are one picture: all of them are replaced, or none.
    ui.machine.drives().writeFilesAtomically(files);
}

std::vector<std::vector<std::uint8_t>> readPageImageFiles(Ui& ui, const std::string& path) {
    const PageImageFormat& format = pageImageFormat(ui.app.monitorType);
    std::vector<std::vector<std::uint8_t>> planes;
    for (std::string_view ext : format.extensions) {
        planes.push_back(decodeMemoryImage(ui.machine.drives().readFile(path + std::string(ext)),
                                           format.dataBytes));
    }
    return planes;
}

bool enoughSpaceForPageFile(int monitorType, std::int32_t freeBytes) {
    return freeBytes / 1000.0 >= pageImageFormat(monitorType).minimumFreeThousands;
}

int savePageFile(Ui& ui, std::string_view baseName) {
    if (!enoughSpaceForPageFile(ui.app.monitorType, ui.machine.drives().diskFree(
                                                        std::string(1, ui.app.currentDrive)))) {
        return NotEnoughSpace;
    }
    writePageImageFiles(ui, userPath(ui, baseName), readPageImage(ui));
    return 0;
}

void loadPageFile(Ui& ui, std::string_view baseName) {
    const auto planes = readPageImageFiles(ui, userPath(ui, baseName));
    setGraphicsScreen(ui);
    writePageImage(ui, planes);
}

}  // namespace veltrix
