#include "core/app_state.h"

#include <cstdio>

#include "core/cp437.h"
#include "core/text_helpers.h"

namespace veltrix {

namespace {
constexpr std::string_view kTemperatur = "°C"_cp;
constexpr std::string_view kMicroS = "µS"_cp;
}  // namespace

const std::array<Quantity, 10> QuantityTable = {{
    {"", "", "", "", ""},
    {"Spannung    ", " U", "spa", " V", "mV"},
    {"Strom       ", " I", "str", " A", "mA"},
    {"Temperatur  ", " T", "tem", kTemperatur.data(), " K"},
    {"Leitwert    ", "LF", "lfk", "mS", kMicroS.data()},
    {"Extinktion  ", " E", "etk", " -", ""},
    {"Transmission", "Tr", "tra", " %", ""},
    {"Masse       ", " m", "mas", " g", ""},
    {"pH-Wert     ", "pH", "pha", "pH", ""},
    {"Kinetik     ", " ?", "rtk", " s", ""},
}};

const std::array<const char*, 12> RoundBounds = {
    "   -  ", "    1 ", "    2 ", "    5 ", "   10 ", "   14 ",
    "   20 ", "   50 ", "  100 ", "  200 ", " 500 ",  " 1000 ",
};

std::string dateLabel(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day % 100, date.month % 100,
                  date.year % 10000);
    return text;
}

void initialiseAppState(AppState& state, const CalendarDate& today) {
    state = AppState{};
    DataSet& bd = state.sets[1];
    const std::array<std::string_view, 17> startLabels = {
        "",
        "Volumen",
        "   ml",
        "  pH-Wert",
        "    -",
        "Salzsäure"_cp,
        "Natronlauge",
        "0",
        "100",
        "0",
        "14",
        "Text",
        "",
        "",
        "",
        "1",
        "1",
    };
    for (int slot = 1; slot <= 16; ++slot) {
        bd.labels[slot] = padLabel(startLabels[slot]);
    }
    bd.labels[Date] = padLabel(dateLabel(today));
    bd.labels[Reserved13].clear();
    bd.labels[Reserved14].clear();
    bd.quantityCode = 4;
    bd.quantitySymbol = "pH";
    bd.quantityExt = "rtk";
    bd.yUnitText = "pH";
    bd.setShortName = "BD";
    bd.setLongName = "Basis - ";
    bd.xUpper = 250.0f;
    DataSet& ad = state.sets[2];
    ad.setShortName = "AD";
    ad.setLongName = "Aktuellen";
    state.activeSet = 1;
    state.currentPage = 1;
    state.pageXUpper[1] = 250.0f;
    state.pageXUpper[2] = 250.0f;
}

}  // namespace veltrix
