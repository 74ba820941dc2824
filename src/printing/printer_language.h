// The byte stream a printer port receives, interpreted as the printers the program drives
// would print it: a 9-pin EPSON (ESC/P text, line spacing and bit images) and a PCL laser
// printer (text and raster graphics). The program's printer setting decides which language
// it sends; the two are told apart by their escape sequences, so one interpreter serves
// both. Sequences it does not know are passed over; nothing in the stream can stop it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printing/printed_page.h"

namespace veltrix::printing {

class PrinterInterpreter {
  public:
    explicit PrinterInterpreter(Paper paper);

    void put(std::uint8_t byte);
    void put(std::string_view bytes);

    // The pages finished so far and the page in progress, when it holds anything; a bit
    // image or raster row cut off is printed as far as it came. The next byte starts on a
    // fresh sheet.
    std::vector<PrintedPage> takePages();

    const Paper& paper() const { return paper_; }

  private:
    enum class State {
        Text,
        Escape,
        EscapeOrPcl,  // ESC and a byte both languages use as a prefix
        EscapeArguments,
        SkipToNul,
        BitImageCount,
        BitImageData,
        SkipData,
        PclGroup,
        PclValue,
        PclData,
    };
    enum class Language { Epson, Pcl };

    void text(std::uint8_t byte);
    void escape(std::uint8_t byte);
    void escapeOrPcl(std::uint8_t byte);
    void epsonCommand();
    void pclCommand(char terminator);
    void pclValue(std::uint8_t byte);

    void printCharacter(std::uint8_t code);
    void carriageReturn() { x_ = 0; }
    void lineFeed(double distance);
    void moveDownTo(double y);
    void finishPage();
    void resetPcl();

    void startBitImage(double dotWidth, int bytesPerColumn);
    void drawBitImage();
    void startRaster(bool atCurrentPosition);
    void rasterRow();
    void closeRaster();

    double lineWidth() const;
    double leftEdge() const;
    double topEdge() const { return TopMargin; }
    double bottomEdge() const { return paper_.height - TopMargin; }

    static constexpr double TopMargin = 36.0;  // half an inch

    Paper paper_;
    std::vector<PrintedPage> done_;
    PrintedPage page_;
    State state_ = State::Text;
    Language language_ = Language::Epson;
    double x_ = 0;  // from the left end of the line
    double y_ = TopMargin;
    double lineSpacing_ = CharacterHeight;

    // ESC/P command and its arguments
    std::uint8_t command_ = 0;
    std::string arguments_;
    std::size_t argumentsWanted_ = 0;
    // bit image in progress
    double imageDotWidth_ = 0;
    int imageBytesPerColumn_ = 1;
    std::size_t dataWanted_ = 0;
    std::string data_;

    // PCL sequence in progress
    char pclPrefix_ = 0;
    char pclGroup_ = 0;
    std::string pclNumber_;
    bool pclRasterData_ = false;
    // raster graphics
    double rasterResolution_ = 75;
    int compression_ = 0;
    bool rasterOn_ = false;
    double rasterX_ = 0;
    double rasterY_ = 0;
    double rasterDot_ = 0;
    std::size_t rasterRowCount_ = 0;
    std::vector<std::vector<std::uint8_t>> rasterRows_;
};

}  // namespace veltrix::printing
