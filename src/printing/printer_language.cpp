#include "printing/printer_language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace veltrix::printing {

namespace {

constexpr std::uint8_t Esc = 27;
constexpr int LineColumns = 80;
constexpr double PinHeight = 1.0;  // 1/72 inch between the pins of a 9-pin head
constexpr int BandPins = 8;
constexpr double Epsilon = 1e-6;
// Far more than a row across the sheet at the finest resolution; the rest is passed over.
constexpr std::size_t MaxRasterRowBytes = 1024;

// Argument bytes of the ESC/P commands that have a fixed number of them; every other
// command letter is taken as having none.
std::size_t epsonArgumentCount(std::uint8_t command) {
    switch (command) {
        case '!':
        case '%':
        case '+':
        case '-':
        case '/':
        case '3':
        case 'A':
        case 'C':
        case 'I':
        case 'J':
        case 'N':
        case 'Q':
        case 'R':
        case 'S':
        case 'U':
        case 'W':
        case 'a':
        case 'i':
        case 'j':
        case 'k':
        case 'l':
        case 'p':
        case 'r':
        case 's':
        case 't':
        case 'x':
        case ' ':
        case '^':
            return 1;
        case '$':
        case '\\':
        case '?':
        case 'e':
        case 'f':
            return 2;
        default:
            return 0;
    }
}

// Dot width of the bit-image densities of ESC "*" m on a 9-pin printer; 0 for modes it
// does not have.
double densityOfMode(std::uint8_t mode) {
    switch (mode) {
        case 0:
            return 72.0 / 60;
        case 1:
        case 2:
            return 72.0 / 120;
        case 3:
            return 72.0 / 240;
        case 4:
            return 72.0 / 80;
        case 5:
            return 72.0 / 72;
        case 6:
            return 72.0 / 90;
        default:
            return 0;
    }
}

bool isPclPrefix(std::uint8_t b) {
    return b == '%' || b == '&' || b == '(' || b == ')' || b == '*';
}
bool isPclGroup(std::uint8_t b) {
    return b >= 0x60 && b <= 0x7E;
}
bool isPclParameter(std::uint8_t b) {
    return b >= 0x60 && b <= 0x7E;
}
bool isPclTerminator(std::uint8_t b) {
    return b >= 0x40 && b <= 0x5E;
}
bool isPclValueCharacter(std::uint8_t b) {
    return (b >= '0' && b <= '9') || b == '.' || b == '+' || b == '-';
}

double pclNumber(const std::string& text, double otherwise) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc{} && end != first && std::isfinite(value) ? value : otherwise;
}

// One raster row in compression mode 0 (as sent), 1 (count and byte) or 2 (TIFF
// PackBits); other modes give an empty row.
std::vector<std::uint8_t> decodeRow(std::string_view data, int mode) {
    std::vector<std::uint8_t> row;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
    if (mode == 0) {
        row.assign(data.begin(), data.end());
    } else if (mode == 1) {
        for (std::size_t i = 0; i + 1 < data.size() && row.size() <= MaxRasterRowBytes; i += 2) {
            row.insert(row.end(), static_cast<std::size_t>(byte(i)) + 1, byte(i + 1));
        }
    } else if (mode == 2) {
        for (std::size_t i = 0; i < data.size();) {
            const int control = static_cast<std::int8_t>(byte(i++));
            if (row.size() > MaxRasterRowBytes) {
                break;
            }
            if (control >= 0) {
                const std::size_t n =
                    std::min<std::size_t>(static_cast<std::size_t>(control) + 1, data.size() - i);
                row.insert(row.end(), data.begin() + static_cast<long>(i),
                           data.begin() + static_cast<long>(i + n));
                i += n;
            } else if (control != -128 && i < data.size()) {
                row.insert(row.end(), static_cast<std::size_t>(1 - control), byte(i++));
            }
        }
    }
    if (row.size() > MaxRasterRowBytes) {
        row.resize(MaxRasterRowBytes);
    }
    return row;
}

}  // namespace

PrinterInterpreter::PrinterInterpreter(Paper paper) : paper_(paper) {}

double PrinterInterpreter::lineWidth() const {
    return std::min(LineColumns * CharacterWidth, paper_.width);
}

// The 8-inch line of both printers, in the middle of the sheet.
double PrinterInterpreter::leftEdge() const {
    return std::max(0.0, (paper_.width - lineWidth()) / 2);
}

void PrinterInterpreter::put(std::string_view bytes) {
    for (const char c : bytes) {
        put(static_cast<std::uint8_t>(c));
    }
}

void PrinterInterpreter::put(std::uint8_t byte) {
    switch (state_) {
        case State::Text:
            text(byte);
            break;
        case State::Escape:
            escape(byte);
            break;
        case State::EscapeOrPcl:
            escapeOrPcl(byte);
            break;
        case State::EscapeArguments:
            arguments_ += static_cast<char>(byte);
            if (arguments_.size() >= argumentsWanted_) {
                state_ = State::Text;
                epsonCommand();
            }
            break;
        case State::SkipToNul:
            if (byte == 0) {
                state_ = State::Text;
            }
            break;
        case State::BitImageCount:
            arguments_ += static_cast<char>(byte);
            if (arguments_.size() == 2) {
                const auto n =
                    static_cast<std::size_t>(static_cast<std::uint8_t>(arguments_[0]) |
                                             static_cast<std::uint8_t>(arguments_[1]) << 8);
                dataWanted_ = n * static_cast<std::size_t>(imageBytesPerColumn_);
                data_.clear();
                state_ = dataWanted_ == 0 ? State::Text : State::BitImageData;
            }
            break;
        case State::BitImageData:
            data_ += static_cast<char>(byte);
            if (data_.size() >= dataWanted_) {
                state_ = State::Text;
                drawBitImage();
            }
            break;
        case State::SkipData:
            if (--dataWanted_ == 0) {
                state_ = State::Text;
            }
            break;
        case State::PclGroup:
            if (isPclGroup(byte)) {
                pclGroup_ = static_cast<char>(byte);
                pclNumber_.clear();
                state_ = State::PclValue;
            } else {
                state_ = State::Text;  // not a sequence after all
                text(byte);
            }
            break;
        case State::PclValue:
            pclValue(byte);
            break;
        case State::PclData:
            if (data_.size() < MaxRasterRowBytes * 2) {
                data_ += static_cast<char>(byte);
            }
            if (--dataWanted_ == 0) {
                state_ = State::Text;
                if (pclRasterData_) {
                    rasterRow();
                }
            }
            break;
    }
}

void PrinterInterpreter::text(std::uint8_t byte) {
    switch (byte) {
        case Esc:
            state_ = State::Escape;
            return;
        case '\r':
            carriageReturn();
            return;
        case '\n':
        case '\v':
            // An EPSON returns the carriage with each line feed; a PCL printer does not.
            if (language_ == Language::Epson) {
                carriageReturn();
            }
            lineFeed(lineSpacing_);
            return;
        case '\f':
            finishPage();
            return;
        case '\b':
            x_ = std::max(0.0, x_ - CharacterWidth);
            return;
        case '\t':
            x_ = (std::floor(x_ / (8 * CharacterWidth) + Epsilon) + 1) * 8 * CharacterWidth;
            return;
        default:
            break;
    }
    // Other control codes (pitch, bell, buffer) change nothing that is drawn.
    if (byte < 0x20 || byte == 0x7F) {
        return;
    }
    printCharacter(byte);
}

void PrinterInterpreter::printCharacter(std::uint8_t code) {
    closeRaster();
    if (x_ + CharacterWidth > lineWidth() + Epsilon) {
        carriageReturn();
        lineFeed(lineSpacing_);
    }
    // Blanks only move the head, so a page of blanks stays an empty page.
    if (code != ' ' && code != 0xFF) {
        page_.characters.push_back({leftEdge() + x_, y_, code});
    }
    x_ += CharacterWidth;
}

void PrinterInterpreter::lineFeed(double distance) {
    y_ += distance;
    if (y_ + CharacterHeight > bottomEdge() + Epsilon) {
        finishPage();
    }
}

// A position beyond the last line of the sheet is the last line.
void PrinterInterpreter::moveDownTo(double y) {
    y_ = std::min(y, bottomEdge() - CharacterHeight);
}

void PrinterInterpreter::finishPage() {
    closeRaster();
    if (!page_.empty()) {
        done_.push_back(std::move(page_));
    }
    page_ = PrintedPage{};
    x_ = 0;
    y_ = topEdge();
}

void PrinterInterpreter::escape(std::uint8_t byte) {
    command_ = byte;
    arguments_.clear();
    state_ = State::Text;
    if (isPclPrefix(byte)) {
        state_ = State::EscapeOrPcl;
        return;
    }
    switch (byte) {
        case 'K':
            startBitImage(72.0 / 60, 1);
            return;
        case 'L':
        case 'Y':
            startBitImage(72.0 / 120, 1);
            return;
        case 'Z':
            startBitImage(72.0 / 240, 1);
            return;
        case 'D':
        case 'B':
            state_ = State::SkipToNul;  // tab stops
            return;
        case 'E':
            // A PCL reset, or EPSON bold (not drawn differently).
            if (language_ == Language::Pcl || page_.empty()) {
                resetPcl();
            }
            return;
        default:
            break;
    }
    argumentsWanted_ = epsonArgumentCount(byte);
    if (argumentsWanted_ > 0) {
        state_ = State::EscapeArguments;
    } else {
        epsonCommand();
    }
}

// ESC "*" is EPSON's bit image with a mode byte, or a PCL sequence with a group letter;
// ESC "%" is the PCL language switch or EPSON's character set choice.
void PrinterInterpreter::escapeOrPcl(std::uint8_t byte) {
    const bool pcl =
        isPclGroup(byte) || (command_ == '%' && (isPclValueCharacter(byte))) || command_ == ')';
    if (pcl) {
        language_ = Language::Pcl;
        pclPrefix_ = static_cast<char>(command_);
        pclGroup_ = 0;
        pclNumber_.clear();
        state_ = State::PclValue;
        if (isPclGroup(byte) && command_ != '%') {
            pclGroup_ = static_cast<char>(byte);
        } else {
            pclValue(byte);
        }
        return;
    }
    state_ = State::Text;
    if (command_ == '*') {
        // ESC "*" m n1 n2: the 24-pin modes (32 and up) send three bytes a column, which a
        // 9-pin printer passes over.
        language_ = Language::Epson;
        const double dotWidth = densityOfMode(byte);
        startBitImage(dotWidth, byte >= 32 ? 3 : 1);
        return;
    }
    if (command_ == '(') {
        // ESC/P 2 extended commands: a letter, a two-byte length and that many bytes.
        argumentsWanted_ = 2;
        state_ = State::EscapeArguments;
        return;
    }
    if (command_ == '%' || command_ == '&') {
        return;  // the argument byte was this one
    }
}

void PrinterInterpreter::epsonCommand() {
    const auto argument = [&](std::size_t i) { return static_cast<std::uint8_t>(arguments_[i]); };
    switch (command_) {
        case '3':
            lineSpacing_ = argument(0) * 72.0 / 216;
            language_ = Language::Epson;
            break;
        case 'A':
            lineSpacing_ = argument(0) * 72.0 / 72;
            break;
        case '0':
            lineSpacing_ = 72.0 / 8;
            break;
        case '1':
            lineSpacing_ = 7.0;
            break;
        case '2':
            lineSpacing_ = CharacterHeight;
            break;
        case 'J':
            lineFeed(argument(0) * 72.0 / 216);
            break;
        case '@':
            lineSpacing_ = CharacterHeight;
            break;
        case '(':
            dataWanted_ = argument(0) | static_cast<std::size_t>(argument(1)) << 8;
            if (dataWanted_ > 0) {
                state_ = State::SkipData;
            }
            break;
        case '^':
            startBitImage(0, 2);  // nine-pin graphics: two bytes a column, not drawn
            break;
        default:
            break;
    }
}

void PrinterInterpreter::startBitImage(double dotWidth, int bytesPerColumn) {
    closeRaster();
    language_ = Language::Epson;
    imageDotWidth_ = dotWidth;
    imageBytesPerColumn_ = bytesPerColumn;
    arguments_.clear();
    state_ = State::BitImageCount;
}

// One band of the bit image: 8 pins a column, bit 7 the top pin. Columns beyond the end
// of the line are lost, as on the printer. Bands that continue the band above into a
// taller image of the same width make one image.
void PrinterInterpreter::drawBitImage() {
    const int sent = static_cast<int>(data_.size()) / imageBytesPerColumn_;
    const double start = x_;
    x_ += sent * imageDotWidth_;
    if (imageDotWidth_ <= 0 || imageBytesPerColumn_ != 1 || sent == 0) {
        return;
    }
    const int room = static_cast<int>(std::floor((lineWidth() - start) / imageDotWidth_ + Epsilon));
    const int columns = std::clamp(sent, 0, std::max(room, 0));
    if (columns == 0) {
        return;
    }
    const double left = leftEdge() + start;
    DotImage* image = nullptr;
    if (!page_.images.empty()) {
        DotImage& last = page_.images.back();
        if (std::fabs(last.x - left) < Epsilon &&
            std::fabs(last.dotWidth - imageDotWidth_) < Epsilon &&
            std::fabs(last.dotHeight - PinHeight) < Epsilon && last.columns == columns &&
            std::fabs(last.y + last.rows * PinHeight - y_) < Epsilon) {
            image = &last;
        }
    }
    if (image == nullptr) {
        page_.images.push_back({left, y_, imageDotWidth_, PinHeight, columns, 0, {}});
        image = &page_.images.back();
    }
    const std::size_t first = image->dots.size();
    image->rows += BandPins;
    image->dots.resize(first + static_cast<std::size_t>(BandPins * columns));
    for (int pin = 0; pin < BandPins; ++pin) {
        for (int c = 0; c < columns; ++c) {
            const auto bits = static_cast<std::uint8_t>(data_[static_cast<std::size_t>(c)]);
            image->dots[first + static_cast<std::size_t>(pin * columns + c)] =
                static_cast<std::uint8_t>((bits >> (7 - pin)) & 1);
        }
    }
}

void PrinterInterpreter::pclValue(std::uint8_t byte) {
    if (isPclValueCharacter(byte)) {
        pclNumber_ += static_cast<char>(byte);
        return;
    }
    if (isPclParameter(byte) || isPclTerminator(byte)) {
        const bool last = isPclTerminator(byte);
        const char parameter = static_cast<char>(last ? byte : byte - 0x20);
        state_ = last ? State::Text : State::PclValue;
        pclCommand(parameter);
        pclNumber_.clear();
        return;
    }
    // A broken sequence ends here; the byte is taken as if none had begun.
    state_ = State::Text;
    text(byte);
}

void PrinterInterpreter::resetPcl() {
    finishPage();
    lineSpacing_ = CharacterHeight;
    rasterResolution_ = 75;
    compression_ = 0;
}

void PrinterInterpreter::pclCommand(char parameter) {
    const double value = pclNumber(pclNumber_, 0);
    const std::string key{pclPrefix_, pclGroup_, parameter};
    if (key == "*tR") {
        // The resolutions laser printers have lie between these.
        rasterResolution_ = std::clamp(value > 0 ? value : 75, 50.0, 600.0);
    } else if (key == "*rA") {
        startRaster(value == 1);
    } else if (key == "*rB" || key == "*rC") {
        closeRaster();
    } else if (key == "*bM") {
        compression_ = static_cast<int>(std::clamp(value, -1.0, 9.0));
    } else if (key == "*bY") {
        for (int n = static_cast<int>(std::clamp(value, 0.0, 32767.0)); rasterOn_ && n > 0; --n) {
            data_.clear();
            rasterRow();
        }
    } else if (key == "&lD" && value > 0) {
        lineSpacing_ = 72.0 / value;
    } else if (key == "&lC" && value > 0) {
        lineSpacing_ = value * 72.0 / 48;
    } else if (key == "&aC") {
        x_ = std::clamp(value * CharacterWidth, 0.0, lineWidth());
    } else if (key == "&aR") {
        moveDownTo(topEdge() + std::max(0.0, value) * lineSpacing_);
    } else if (key == "*pX" && !rasterOn_) {
        x_ = std::clamp(value * 72.0 / 300, 0.0, lineWidth());
    } else if (key == "*pY" && !rasterOn_) {
        moveDownTo(topEdge() + std::max(0.0, value) * 72.0 / 300);
    }
    // Every sequence ending in "W" (and transparent data, "&pX") carries that many bytes.
    const bool carriesData = parameter == 'W' || key == "&pX";
    if (carriesData && value >= 1) {
        pclRasterData_ = key == "*bW";
        if (pclRasterData_ && !rasterOn_) {
            startRaster(false);
        }
        dataWanted_ = static_cast<std::size_t>(std::min(value, 1.0e9));
        data_.clear();
        state_ = State::PclData;
    } else if (key == "*bW") {
        if (!rasterOn_) {
            startRaster(false);
        }
        data_.clear();
        rasterRow();  // an empty row
    }
}

void PrinterInterpreter::startRaster(bool atCurrentPosition) {
    closeRaster();
    rasterOn_ = true;
    rasterDot_ = 72.0 / rasterResolution_;
    rasterX_ = leftEdge() + (atCurrentPosition ? x_ : 0);
    rasterY_ = y_;
}

// Rows below the sheet are lost, but still move the print position.
void PrinterInterpreter::rasterRow() {
    ++rasterRowCount_;
    if (rasterY_ + static_cast<double>(rasterRows_.size() + 1) * rasterDot_ <=
        paper_.height + Epsilon) {
        rasterRows_.push_back(decodeRow(data_, compression_));
    }
    data_.clear();
}

// The rows of the raster block as one image, clipped to the sheet; the print position
// moves below it.
void PrinterInterpreter::closeRaster() {
    if (!rasterOn_) {
        return;
    }
    rasterOn_ = false;
    std::size_t widest = 0;
    for (const auto& row : rasterRows_) {
        widest = std::max(widest, row.size());
    }
    const int fitColumns =
        static_cast<int>(std::floor((paper_.width - rasterX_) / rasterDot_ + Epsilon));
    const int fitRows =
        static_cast<int>(std::floor((paper_.height - rasterY_) / rasterDot_ + Epsilon));
    const int columns = std::clamp(static_cast<int>(widest * 8), 0, std::max(fitColumns, 0));
    const int rows = std::clamp(static_cast<int>(rasterRows_.size()), 0, std::max(fitRows, 0));
    moveDownTo(rasterY_ + static_cast<double>(rasterRowCount_) * rasterDot_);
    rasterRowCount_ = 0;
    if (columns > 0 && rows > 0) {
        DotImage image{rasterX_, rasterY_, rasterDot_, rasterDot_, columns, rows, {}};
        image.dots.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
        for (int r = 0; r < rows; ++r) {
            const auto& row = rasterRows_[static_cast<std::size_t>(r)];
            for (int c = 0; c < columns && static_cast<std::size_t>(c / 8) < row.size(); ++c) {
                image.dots[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                           static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(
                        (row[static_cast<std::size_t>(c / 8)] >> (7 - c % 8)) & 1);
            }
        }
        page_.images.push_back(std::move(image));
    }
    rasterRows_.clear();
}

std::vector<PrintedPage> PrinterInterpreter::takePages() {
    if (state_ == State::BitImageData) {
        drawBitImage();
    } else if (state_ == State::PclData && pclRasterData_) {
        rasterRow();
    }
    state_ = State::Text;
    finishPage();
    return std::exchange(done_, {});
}

}  // namespace veltrix::printing
