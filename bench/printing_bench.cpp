// Speed of rendering a whole hard copy into PDF, and of turning a full data file into CSV.
#include <benchmark/benchmark.h>

#include <cmath>

#include "convert/csv_series.h"
#include "core/app_state.h"
#include "machine/graphics_adapter.h"
#include "machine/hard_copy.h"
#include "machine/machine.h"
#include "machine/printer.h"
#include "printing/pdf_pages.h"
#include "printing/printer_language.h"
#include "shell/data_file_format.h"

namespace veltrix {
namespace {

// An EGA page with a frame, a curve of 300 crosses and a filled box, as a hard copy.
std::string hardCopyStream(std::string_view resolution) {
    GraphicsAdapter adapter(DisplayKind::Ega);
    adapter.setMode(ScreenMode::Ega640x350);
    adapter.drawBox(100, 30, 630, 300);
    for (int i = 0; i < 300; ++i) {
        const int x = 110 + i * 5 / 3;
        const int y = 300 - static_cast<int>(260.0 / (1.0 + std::exp(-(i - 150) / 20.0)));
        adapter.drawLine(x - 2, y + 1, x + 2, y - 1);
        adapter.drawLine(x + 2, y + 1, x - 2, y - 1);
    }
    adapter.fillBox(400, 40, 500, 120, 9);
    adapter.drawText(1, 10, "Titration  -  Salzs\x84ure");
    std::string stream;
    int printer = 1;
    hardCopy(adapter, resolution, printer, -1, [&stream](int, std::uint8_t byte) {
        stream += static_cast<char>(byte);
        return printer_status::Ready;
    });
    return stream + '\f';
}

void BM_HardCopyToPdf(benchmark::State& state) {
    const std::string stream = hardCopyStream(state.range(0) == 0 ? "" : "150");
    std::size_t bytes = 0;
    for (auto _ : state) {
        printing::PrinterInterpreter printer(printing::A4);
        printer.put(stream);
        const std::string pdf = printing::pdfDocument(printer.takePages(), printing::A4);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HardCopyToPdf)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_DataFileToCsv(benchmark::State& state) {
    AppState full;
    initialiseAppState(full, CalendarDate{12, 10, 1990});
    DataSet& set = full.base();
    for (int i = 1; i <= MaxPairs; ++i) {
        set.xValues[static_cast<std::size_t>(i)] = 0.1f * static_cast<float>(i);
        set.yValues[static_cast<std::size_t>(i)] =
            7.0f + 5.0f * std::tanh(0.05f * static_cast<float>(i - 150));
    }
    set.pairCount = MaxPairs;
    const std::string file = writeDataFile(set);
    for (auto _ : state) {
        AppState state300;
        initialiseAppState(state300, CalendarDate{12, 10, 1990});
        readDataFile(file, state300, [] { return false; });
        convert::Series series;
        DataFileReader labels(file);
        for (int slot = XName; slot <= convert::StoredLabels; ++slot) {
            labels.textItem(true);
            series.labels[static_cast<std::size_t>(slot)] =
                state300.base().labels[static_cast<std::size_t>(slot)];
        }
        for (int i = 1; i <= state300.base().pairCount; ++i) {
            series.x.push_back(state300.base().xValues[static_cast<std::size_t>(i)]);
            series.y.push_back(state300.base().yValues[static_cast<std::size_t>(i)]);
        }
        const std::string csv = convert::seriesToCsv(series, false);
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(BM_DataFileToCsv)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veltrix
