#include "machine/hard_copy.h"

#include <array>
#include <string>

#include "core/program_error.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"
#include "machine/printer.h"

namespace veltrix {

namespace {

constexpr std::uint8_t Esc = 27;

struct CopyForm {
    int dotBytesPerRow = 0;
    int printedRows = 0;
    int bandCount = 0;  // dot columns announced in each EPSON band
    int repeat = 1;     // each dot column sent this often
};

// The forms of the screens the copy knows; false for the text mode.
bool copyFormOf(ScreenMode mode, CopyForm& form) {
    switch (mode) {
        case ScreenMode::Cga320x200:
            form = {40, 200, 200, 1};
            return true;
        // Doubled columns keep the wide, low screen in proportion on paper.
        case ScreenMode::Cga640x200:
            form = {80, 200, 400, 2};
            return true;
        // 350 rows: the two beyond the screen lie in the banks' unused tails.
        case ScreenMode::Hercules720x348:
            form = {90, 350, 350, 1};
            return true;
        case ScreenMode::Ega640x350:
            form = {80, 350, 350, 1};
            return true;
        case ScreenMode::Text80x25:
            break;
    }
    return false;
}

class DotReader {
  public:
    DotReader(const GraphicsAdapter& adapter, bool shaded)
        : layout_(adapter.layout()),
          start_(static_cast<std::size_t>(layout_.pageBytes) *
                 static_cast<std::size_t>(adapter.visiblePage())),
          shaded_(shaded) {
        for (int p = 0; p < 4; ++p) {
            planes_[static_cast<std::size_t>(p)] = adapter.planeMemory(p);
        }
    }

    // The dot byte of 8 pixels of row y, for the row read at position k of its band.
    std::uint8_t dots(int y, int byteIndex, int k) const {
        static constexpr std::uint8_t solid[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        const std::uint8_t* m = shaded_ ? shadingPatterns[3 - k % 4] : solid;
        const std::size_t row = start_ + rowOffset(layout_, y);
        if (layout_.planes == 4) {
            std::uint8_t out = 0;
            for (std::size_t p = 0; p < 4; ++p) {
                out = static_cast<std::uint8_t>(
                    out | (byteAt(p, row + static_cast<std::size_t>(byteIndex)) & m[p]));
            }
            return out;
        }
        if (layout_.bitsPerPixel == 2) {
            const std::size_t at = row + 2 * static_cast<std::size_t>(byteIndex);
            const unsigned pair = static_cast<unsigned>(byteAt(0, at) << 8 | byteAt(0, at + 1));
            std::uint8_t out = 0;
            for (int j = 0; j < 8; ++j) {
                const unsigned colour = (pair >> (14 - 2 * j)) & 3;
                const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> j);
                const std::uint8_t on = colour == 3   ? bit
                                        : colour == 1 ? (m[0] & bit)
                                        : colour == 2 ? (m[1] & bit)
                                                      : 0;
                out = static_cast<std::uint8_t>(out | on);
            }
            return out;
        }
        // Two-colour screens print their bits; shading does not apply.
        return byteAt(0, row + static_cast<std::size_t>(byteIndex));
    }

  private:
    std::uint8_t byteAt(std::size_t plane, std::size_t offset) const {
        const auto& memory = planes_[plane];
        return offset < memory.size() ? memory[offset] : 0;
    }

    const ModeLayout& layout_;
    std::size_t start_;
    bool shaded_;
    std::array<std::span<const std::uint8_t>, 4> planes_;
};

// Sends bytes until the printer reports a fault; from then on nothing more goes out.
class StatusCheckedSender {
  public:
    StatusCheckedSender(const PrinterSender& send, int printer) : send_(send), printer_(printer) {}

    bool send(std::uint8_t byte) {
        if (ok_ && !printer_status::isReady(send_(printer_, byte))) {
            ok_ = false;
        }
        return ok_;
    }
    bool send(std::string_view text) {
        for (const char c : text) {
            if (!send(static_cast<std::uint8_t>(c))) {
                return false;
            }
        }
        return ok_;
    }
    bool ok() const { return ok_; }

  private:
    const PrinterSender& send_;
    int printer_;
    bool ok_ = true;
};

void sendPcl(StatusCheckedSender& out, const DotReader& reader, const CopyForm& form,
             std::string_view resolution) {
    const std::string esc(1, static_cast<char>(Esc));
    const std::string rowHeader = esc + "*b" + std::to_string(form.dotBytesPerRow) + "W";
    if (!out.send(esc + "*t" + std::string(resolution) + "R") || !out.send(esc + "*r1A")) {
        return;
    }
    for (int y = 0; y < form.printedRows; ++y) {
        if (!out.send(rowHeader)) {
            return;
        }
        for (int i = 0; i < form.dotBytesPerRow; ++i) {
            if (!out.send(reader.dots(y, i, y))) {
                return;
            }
        }
    }
    out.send(esc + "*rB");
}

// The picture turned by 90 degrees: one band per 8-pixel column from the left, each band
// running from the bottom row to the top, so the screen's top lies at the paper's right.
void sendEpson(StatusCheckedSender& out, const DotReader& reader, const CopyForm& form) {
    const std::uint8_t lineSpacing[] = {Esc, '3', 24};
    for (const std::uint8_t b : lineSpacing) {
        if (!out.send(b)) {
            return;
        }
    }
    const std::uint8_t bandHeader[] = {13,
                                       10,
                                       Esc,
                                       'K',
                                       static_cast<std::uint8_t>(form.bandCount & 0xFF),
                                       static_cast<std::uint8_t>(form.bandCount >> 8)};
    for (int column = 0; column < form.dotBytesPerRow; ++column) {
        for (const std::uint8_t b : bandHeader) {
            if (!out.send(b)) {
                return;
            }
        }
        // The shading cycle starts afresh in every band, so the patterns of neighbouring
        // bands line up on paper.
        for (int k = 0; k < form.printedRows; ++k) {
            const std::uint8_t dots = reader.dots(form.printedRows - 1 - k, column, k);
            for (int r = 0; r < form.repeat; ++r) {
                if (!out.send(dots)) {
                    return;
                }
            }
        }
    }
}

}  // namespace

void hardCopy(const GraphicsAdapter& adapter, std::string_view resolution, int& printer,
              int shading, const PrinterSender& send) {
    CopyForm form;
    if (!copyFormOf(adapter.mode(), form)) {
        return;
    }
    const DotReader reader(adapter, shading != 0);
    StatusCheckedSender out(send, printer);
    if (resolution.size() == 3) {
        sendPcl(out, reader, form, resolution);
    } else {
        sendEpson(out, reader, form);
    }
    if (!out.ok()) {
        printer = -1;
    }
}

void hardCopy(Machine& machine, std::string_view resolution, int& printer, int shading) {
    const PrinterSender send = [&machine](int port, std::uint8_t byte) {
        return machine.printerSend(port, byte);
    };
    hardCopy(machine.graphics(), resolution, printer, shading, send);
}

void sendFormFeed(Machine& machine, int printer) {
    machine.printerSendChecked(printer, 12);
}

}  // namespace veltrix
