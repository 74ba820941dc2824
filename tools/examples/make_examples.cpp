// Writes the sample measurement series and the sample settings file of examples/ with the
// program's own data file and settings file writers, so they load exactly like files the
// program saved itself. Run: make-examples DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/cp437.h"
#include "core/text_helpers.h"
#include "shell/data_file_format.h"
#include "shell/settings_file.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

struct Series {
    std::string fileName;
    std::array<std::string_view, 17> labels;  // slots 1..16, CP437
    std::vector<float> x;
    std::function<float(float)> y;
};

// Rounded to the places the instrument shows.
float shown(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::round(value * scale) / scale);
}

std::vector<float> steps(double from, double to, double step) {
    std::vector<float> out;
    const int count = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= count; ++i) {
        out.push_back(static_cast<float>(from + i * step));
    }
    return out;
}

// 10 ml hydrochloric acid 0.1 mol/l titrated with sodium hydroxide 0.1 mol/l: the charge
// balance [H+] - Kw/[H+] = (excess acid) / (total volume), solved for [H+].
double titrationPh(double volumeMl) {
    constexpr double acidMl = 10.0, acidMolar = 0.1, baseMolar = 0.1, kw = 1.0e-14;
    const double excess = (acidMolar * acidMl - baseMolar * volumeMl) / (acidMl + volumeMl);
    const double hydrogen = (excess + std::sqrt(excess * excess + 4.0 * kw)) / 2.0;
    return -std::log10(hydrogen);
}

// 10 ml acetic acid 0.1 mol/l titrated with sodium hydroxide 0.1 mol/l: the charge balance
// [H+] + [Na+] = [OH-] + [acetate] with [acetate] = c(acid) Ka / (Ka + [H+]), both
// concentrations diluted by the added volume. The balance falls as [H+] grows, so it is
// solved by bisection on log [H+].
double aceticAcidPh(double volumeMl) {
    constexpr double acidMl = 10.0, acidMolar = 0.1, baseMolar = 0.1, kw = 1.0e-14;
    const double ka = std::pow(10.0, -4.76);
    const double total = acidMl + volumeMl;
    const double acid = acidMolar * acidMl / total;
    const double sodium = baseMolar * volumeMl / total;
    auto balance = [&](double h) { return h + sodium - kw / h - acid * ka / (ka + h); };
    double lowLog = -15.0, highLog = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double middle = (lowLog + highLog) / 2.0;
        if (balance(std::pow(10.0, middle)) > 0) {
            highLog = middle;
        } else {
            lowLog = middle;
        }
    }
    return -(lowLog + highLog) / 2.0;
}

// Sparse far from the equivalence point, every 0.1 ml around it.
std::vector<float> titrationVolumes() {
    std::vector<float> v = steps(0.0, 8.5, 0.5);
    v.push_back(8.8f);
    for (float ml : steps(9.0, 11.0, 0.1)) {
        v.push_back(ml);
    }
    v.push_back(11.2f);
    for (float ml : steps(11.5, 20.0, 0.5)) {
        v.push_back(ml);
    }
    return v;
}

// Crystal violet decoloured by hydroxide in excess: pseudo first order.
constexpr double CrystalVioletRate = 3.5e-3;  // 1/s
constexpr double CrystalVioletStart = 0.852;  // extinction at 590 nm

// 100 ml hydrochloric acid 0.01 mol/l titrated with sodium hydroxide 0.1 mol/l; the
// conductivity from the ion concentrations and their molar conductivities (S cm2/mol).
double conductivityMilliSiemens(double volumeMl) {
    constexpr double acidMl = 100.0, acidMmol = 1.0, baseMolar = 0.1;
    constexpr double lambdaH = 349.8, lambdaOH = 198.6, lambdaNa = 50.1, lambdaCl = 76.3;
    const double total = acidMl + volumeMl;
    const double sodium = baseMolar * volumeMl;
    const double hydrogen = std::max(acidMmol - sodium, 0.0);
    const double hydroxide = std::max(sodium - acidMmol, 0.0);
    // mmol per ml is mol per l; lambda times mol/l gives mS/cm.
    return (lambdaH * hydrogen + lambdaOH * hydroxide + lambdaNa * sodium + lambdaCl * acidMmol) /
           total;
}

// Solvent and cuvette: a little extinction, rising towards the blue.
double blankExtinction(double nm) {
    return 0.035 + 0.02 * std::exp(-(nm - 400.0) / 120.0);
}

// Permanganate 2.5e-4 mol/l in a 1 cm cuvette: the vibronic bands of the visible spectrum.
double permanganateExtinction(double nm) {
    struct Band {
        double centre, height, width;
    };
    constexpr Band bands[] = {{490.0, 0.17, 9.0},
                              {507.0, 0.40, 8.5},
                              {526.0, 0.58, 8.5},
                              {546.0, 0.50, 8.5},
                              {566.0, 0.20, 9.0}};
    double e = 0;
    for (const Band& b : bands) {
        const double d = (nm - b.centre) / b.width;
        e += b.height * std::exp(-0.5 * d * d);
    }
    return e;
}

std::vector<Series> allSeries() {
    std::vector<Series> out;
    out.push_back({"TITRHCL.PHA",
                   {"", "Volumen", "ml", "pH-Wert", "pH", "Salzsäure"_cp, "Natronlauge", "0", "20",
                    "0", "14", "HCl + NaOH", "12.10.1990", "", "", "1", "2"},
                   titrationVolumes(),
                   [](float ml) { return shown(titrationPh(ml), 2); }});
    out.push_back({"TITRHAC.PHA",
                   {"", "Volumen", "ml", "pH-Wert", "pH", "Essigsäure"_cp, "Natronlauge", "0", "20",
                    "0", "14", "HAc + NaOH", "24.10.1990", "", "", "1", "2"},
                   steps(0.0, 20.0, 0.2),
                   [](float ml) { return shown(aceticAcidPh(ml), 2); }});
    out.push_back(
        {"KRISTVIO.RTK",
         {"", "Zeit", "s", "Extinktion", "-", "Kristallviol", "k=3.5E-3 1/s", "0", "900", "0", "1",
          "Entfärbung"_cp, "15.10.1990", "", "", "0", "3"},
         steps(0.0, 900.0, 30.0),
         [](float s) { return shown(CrystalVioletStart * std::exp(-CrystalVioletRate * s), 3); }});
    out.push_back({"LEITF1.LFK",
                   {"", "Volumen", "ml", "Leitwert", "mS", "HCl 0.01 M", "NaOH 0.1 M", "0", "20",
                    "0", "5", "Leitf.-Titr.", "17.10.1990", "", "", "1", "3"},
                   steps(0.0, 20.0, 0.5),
                   [](float ml) { return shown(conductivityMilliSiemens(ml), 3); }});
    out.push_back({"BLIND.ETK",
                   {"", "Wellenlänge"_cp, "nm", "Extinktion", "-", "Wasser", "Leerwert", "400",
                    "700", "0", "1", "Blindprobe", "19.10.1990", "", "", "0", "3"},
                   steps(400.0, 700.0, 5.0),
                   [](float nm) { return shown(blankExtinction(nm), 3); }});
    out.push_back(
        {"KMNO4.ETK",
         {"", "Wellenlänge"_cp, "nm", "Extinktion", "-", "KMnO4", "2.5E-4 mol/l", "400", "700", "0",
          "1", "Permanganat", "19.10.1990", "", "", "0", "3"},
         steps(400.0, 700.0, 5.0),
         [](float nm) { return shown(permanganateExtinction(nm) + blankExtinction(nm), 3); }});
    return out;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// An EGA/VGA colour installation with the RAM disk on E: and the default menu colours.
AppState colourInstallation() {
    AppState app;
    initialiseAppState(app, CalendarDate{});
    app.monitorType = 3;
    app.monochrome = 0;
    app.ramDiskNumber = 5;
    app.printerPort = 1;
    app.beepOn = 0;
    app.serialPort = 1;
    app.logitechMouse = 0;
    const std::array<std::int16_t, 7> colours = {2, 6, 3, 5, 1, 4, 4};
    for (std::size_t menu = 0; menu < colours.size(); ++menu) {
        app.colourTable[menu + 1] = colours[menu];
    }
    return app;
}

}  // namespace
}  // namespace veltrix

int main(int argc, char** argv) {
    using namespace veltrix;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-examples DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    for (const Series& s : allSeries()) {
        DataSet set;
        for (int slot = 1; slot <= 16; ++slot) {
            set.labels[static_cast<std::size_t>(slot)] =
                padLabel(s.labels[static_cast<std::size_t>(slot)]);
        }
        for (const float x : s.x) {
            ++set.pairCount;
            set.xValues[static_cast<std::size_t>(set.pairCount)] = x;
            set.yValues[static_cast<std::size_t>(set.pairCount)] = s.y(x);
        }
        writeBytes(dir / s.fileName, writeDataFile(set));
        std::printf("%s: %d pairs\n", s.fileName.c_str(), set.pairCount);
    }
    writeBytes(dir / std::string(SettingsFileName), writeSettings(colourInstallation()));
    return 0;
}
