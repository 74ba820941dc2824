// The printer destinations that print pages: the PDF file with every page of the run, the
// spooler that gets each job, their status answers, and a table printed by the program.
#include "printing/page_printers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "core/cp437.h"
#include "frontends/headless/headless_backend.h"
#include "frontends/headless/script.h"
#include "machine/machine.h"
#include "pdf_raster.h"
#include "shell/program.h"

namespace veltrix::printing {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> sendAll(PrinterDevice& device, std::string_view bytes) {
    std::vector<std::uint8_t> statuses;
    for (const char c : bytes) {
        statuses.push_back(device.send(static_cast<std::uint8_t>(c)));
    }
    return statuses;
}

bool allReady(const std::vector<std::uint8_t>& statuses) {
    return std::all_of(statuses.begin(), statuses.end(), printer_status::isReady);
}

TEST(PagePrinters, PdfFileHoldsEveryPageOfTheRun) {
    const fs::path dir = scratchDirectory("pdf_file");
    const fs::path pdf = dir / "druck.pdf";
    auto device = makePagePrinter({PrinterDestination::Kind::Pdf, pdf.string()}, A4);
    ASSERT_NE(device, nullptr);
    // The ready probe alone prints no page and writes no file.
    EXPECT_TRUE(allReady(sendAll(*device, " \b")));
    device->endJob();
    EXPECT_FALSE(fs::exists(pdf));

    EXPECT_TRUE(allReady(sendAll(*device, "Erste Tabelle\r\n")));
    device->endJob();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(allReady(sendAll(*device, "Zweite\f")));
    device.reset();  // the end of the run ends the job too
    EXPECT_EQ(pdfPageCount(pdf), 2);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Erste Tabelle"), std::string::npos);
    EXPECT_NE(text.find("Zweite"), std::string::npos);
    // Readable like any new file, and no part file is left beside it.
    EXPECT_NE(fs::status(pdf).permissions() & fs::perms::others_read, fs::perms::none);
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("druck.pdf.")) << entry.path();
    }
}

TEST(PagePrinters, PdfFileThatCannotBeWrittenIsPaperOut) {
    const fs::path dir = scratchDirectory("pdf_unwritable");
    auto device =
        makePagePrinter({PrinterDestination::Kind::Pdf, (dir / "no/such/dir/x.pdf").string()}, A4);
    const std::uint8_t status = device->send('A');
    EXPECT_FALSE(printer_status::isReady(status));
    EXPECT_EQ(printer_status::errorNumber(status), 27);
    // Once the place can be written, the printer is ready again.
    fs::create_directories(dir / "no/such/dir");
    EXPECT_TRUE(printer_status::isReady(device->send('A')));
}

// A stand-in for lp on the PATH: it keeps its arguments and the document it was given.
class FakeSpooler : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = scratchDirectory("spooler");
        fs::create_directories(dir_ / "bin");
        const fs::path lp = dir_ / "bin" / "lp";
        writeBytes(lp, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir_ / "args").string() +
                           "\"\ncat > \"" + (dir_ / "job.pdf").string() + "\"\n");
        fs::permissions(lp, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        setPath((dir_ / "bin").string() + ":/usr/bin:/bin");
    }
    void TearDown() override { setPath(oldPath_); }
    static void setPath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

    fs::path dir_;
    std::string oldPath_;
};

TEST_F(FakeSpooler, EachJobGoesToTheQueueWithoutAShell) {
    // A queue name is one argument to lp: its shell characters do nothing.
    const std::string queue = "labor; touch " + (dir_ / "pwned").string();
    auto device = makePagePrinter({PrinterDestination::Kind::Print, queue}, Letter);
    EXPECT_TRUE(allReady(sendAll(*device, std::string("Salzsäure\r\n"_cp))));
    device->endJob();
    EXPECT_EQ(readBytes(dir_ / "args"), "-t\nVELTRIX\n-d" + queue + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_EQ(pdfPageCount(dir_ / "job.pdf"), 1);
    EXPECT_NE(pdfText(dir_ / "job.pdf").find("Salzsäure"), std::string::npos);
}

TEST_F(FakeSpooler, NoSpoolerNoPrinter) {
    setPath((dir_ / "empty").string());
    auto device = makePagePrinter({PrinterDestination::Kind::Print, ""}, A4);
    const std::uint8_t status = device->send('A');
    EXPECT_FALSE(printer_status::isReady(status));
    EXPECT_EQ(printer_status::errorNumber(status), 24);
}

TEST(PagePrinters, TablePrintedByTheProgramIntoPdf) {
    const fs::path dir = scratchDirectory("program_table");
    const fs::path source(VELTRIX_SOURCE_DIR);
    fs::copy_file(source / "examples" / "TITRHCL.PHA", dir / "TITRHCL.PHA");
    fs::copy_file(source / "tests/scenarios/VEL-DAT.dat", dir / "VEL-DAT.dat");
    const fs::path pdf = dir / "tabelle.pdf";
    MachineConfig config;
    config.startDirectory = dir.string();
    config.printers[0] = parsePrinterDestination("pdf:" + pdf.string());
    config.printerDevices = pagePrinters(A4);
    HeadlessBackend backend;
    for (auto& item : parseScript("Right Enter \"pha\" Enter Space Right Down Enter Enter")) {
        backend.add(std::move(item));
    }
    Machine machine(backend, config);
    Program program(machine);
    try {
        program.run();
    } catch (const ScriptEnded&) {
    }
    // Written when the program waited for the next key, before the run ended.
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfPageCount(pdf), 2);  // 59 pairs and the headings: more than one sheet
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Titration von: Salzsäure"), std::string::npos) << text;
    EXPECT_NE(text.find("HCl + NaOH"), std::string::npos);
    // The last pair of the example: 20 ml, pH 12.52.
    EXPECT_TRUE(std::regex_search(text, std::regex("59 │ +20\\.000 │ +12\\.520"))) << text;
}

}  // namespace
}  // namespace veltrix::printing
