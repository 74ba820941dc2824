// The program-wide state every subsystem shares: the two data sets with their pairs and
// labels, quantities, window colours, display metrics, graphics pages, drives, settings
// and the dialog exchange fields. One AppState lives for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrix {

inline constexpr int MaxPairs = 300;
inline constexpr int LabelWidth = 12;
inline constexpr int LabelSlots = 23;  // slots 0..22; slot 0 unused

enum LabelSlot : int {
    XName = 1,
    XUnit = 2,
    YName = 3,
    YUnit = 4,
    ExtraText1 = 5,
    ExtraText2 = 6,
    XLower = 7,
    XUpper = 8,
    YLower = 9,
    YUpper = 10,
    Title = 11,
    Date = 12,
    Reserved13 = 13,
    Reserved14 = 14,
    XDecimals = 15,
    YDecimals = 16,
    ZoomXMin = 17,
    ZoomXMax = 18,
    ZoomYMin = 19,
    ZoomYMax = 20,
    ZoomXStep = 21,
    ZoomYStep = 22,
};

// The axis state of one data set (filled by the coordinate system).
struct AxisState {
    float xMin = 0, xMax = 0, xStep = 0;
    float yMin = 0, yMax = 0, yStep = 0;
};

struct DataSet {
    std::array<float, MaxPairs + 1> xValues{};  // pairs 1..pairCount; position 0 unused
    std::array<float, MaxPairs + 1> yValues{};
    std::int16_t pairCount = 0;
    std::array<std::string, LabelSlots> labels{};
    float xUpper = 0;
    float yUpper = 0;
    std::int16_t quantityCode = 0;
    std::string quantitySymbol;
    std::string quantityExt;
    std::string yUnitText;
    std::string setShortName;
    std::string setLongName;
    std::int16_t pointStyle = 2;
    std::int16_t drawColour = 14;
    std::int16_t backColour = 1;
    AxisState axis;
};

struct Quantity {
    const char* name;       // 12 characters, CP437
    const char* symbol;     // " U", "pH", ...
    const char* extension;  // "spa", ...
    const char* firstUnit;
    const char* secondUnit;  // empty when the quantity has one unit
};

// Rows 1..9 of the quantity table (index 0 unused).
extern const std::array<Quantity, 10> QuantityTable;
// Round upper bounds offered for YUpper, entries 0..11.
extern const std::array<const char*, 12> RoundBounds;

struct CalendarDate {
    int day = 1, month = 1, year = 1990;
};

struct AppState {
    std::array<DataSet, 3> sets{};  // 1 = BD, 2 = AD, 0 unused
    std::int16_t activeSet = 1;

    std::array<std::int16_t, 23> colourTable{};
    std::int16_t currentMenuSlot = 1;
    std::int16_t boxColour = 4;

    // Display type and the metrics derived from it.
    std::int16_t monitorType = 3;
    std::int16_t monochrome = 0;
    std::int16_t charHeight = 14;
    std::int16_t textAreaHeight = 336;
    std::int16_t charWidth = 8;
    std::int16_t textAreaWidth = 632;
    float pixelScaleX = 1.0f;
    float pixelScaleY = 1.74f;

    // Graphics pages.
    std::int16_t currentPage = 1;
    std::array<float, 4> pageXUpper{};
    std::array<std::vector<std::uint16_t>, 3> pageBuffer{};  // pages 1 and 2
    std::vector<std::uint16_t> screenSave = std::vector<std::uint16_t>(2001);
    std::int16_t axesDrawn = 0;

    // Drives.
    char currentDrive = 'C';
    char ramDiskDrive = 'E';
    std::int16_t ramDiskNumber = 5;
    // The path typed last in "ZugriffsPfad" and the name typed last when saving.
    std::string lastPath;
    std::string fileNameInput;

    // Settings.
    std::int16_t beepOn = 0;
    std::int16_t serialPort = 1;
    std::int16_t printerPort = 1;
    std::int16_t printerOption2 = 0;
    std::int16_t printerOption3 = 0;
    std::int16_t logitechMouse = 0;
    std::int16_t converterPort = 0;
    // Records 4, 10, 19 and 20 of the settings file: not used here, written back as read.
    std::array<std::int16_t, 4> unusedSettingsRecords{};
    std::int16_t mousePresent = 0;

    // Dialog exchange.
    std::array<std::string, 11> messageLines{};
    std::array<std::int16_t, 11> messageColours{};
    std::string answerText;
    std::int16_t mouseRow = 0;
    std::int16_t mouseCol = 0;
    std::int16_t currentItem = 0;

    // Work vectors of the evaluations (indices 1..300; 0 unused). Each evaluation fills
    // the entries it uses before it reads them.
    std::array<float, MaxPairs + 1> workX{};
    std::array<float, MaxPairs + 1> workY{};
    // The term typed last in a conversion by a term, offered again next time.
    std::string lastTerm;

    DataSet& active() { return sets[static_cast<std::size_t>(activeSet)]; }
    const DataSet& active() const { return sets[static_cast<std::size_t>(activeSet)]; }
    DataSet& base() { return sets[1]; }
    DataSet& current() { return sets[2]; }
};

// Puts every item to its start value (the entry of the program, and every restart).
void initialiseAppState(AppState& state, const CalendarDate& today);

// The date label text: day, ".", month, ".", four-digit year ("05.03.1991").
std::string dateLabel(const CalendarDate& date);

}  // namespace veltrix
