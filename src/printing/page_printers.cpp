#include "printing/page_printers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "printing/pdf_pages.h"
#include "printing/print_spooler.h"
#include "printing/printer_language.h"

namespace veltrix::printing {

namespace {

namespace status = printer_status;
// What the port reports when the PDF file cannot be written.
constexpr std::uint8_t PaperOut = status::Selected | status::PaperOut | status::IoError;
// What it reports when there is no spooler to hand the pages to.
constexpr std::uint8_t NoPrinter = status::TimeOut | status::IoError;

// A job's pages, interpreted as the bytes come.
class RenderingPrinter : public PrinterDevice {
  public:
    explicit RenderingPrinter(Paper paper) : interpreter_(paper) {}

    std::uint8_t send(std::uint8_t byte) override {
        if (!jobOpen_) {
            const std::uint8_t ready = openJob();
            if (!status::isReady(ready)) {
                return ready;
            }
            jobOpen_ = true;
        }
        interpreter_.put(byte);
        return status::Ready;
    }

    void endJob() override {
        if (!jobOpen_) {
            return;
        }
        jobOpen_ = false;
        try {
            closeJob(interpreter_.takePages());
        } catch (const std::exception&) {
            // Nothing to tell: the bytes were taken; the job's pages are lost.
            abandonJob();
        }
    }

  protected:
    // Called before the first byte of a job: the status the port reports.
    virtual std::uint8_t openJob() = 0;
    virtual void closeJob(std::vector<PrintedPage> pages) = 0;
    virtual void abandonJob() {}
    const Paper& paper() const { return interpreter_.paper(); }

  private:
    PrinterInterpreter interpreter_;
    bool jobOpen_ = false;
};

// "pdf:FILE": the file holds all pages of the run; each job writes a new file beside it and
// renames it over the old one, so a reader never sees half a document.
class PdfFilePrinter final : public RenderingPrinter {
  public:
    PdfFilePrinter(std::string path, Paper paper)
        : RenderingPrinter(paper), path_(std::move(path)) {}
    ~PdfFilePrinter() override { endJob(); }
    PdfFilePrinter(const PdfFilePrinter&) = delete;
    PdfFilePrinter& operator=(const PdfFilePrinter&) = delete;

  private:
    std::uint8_t openJob() override {
        std::string pattern = path_ + ".XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            return PaperOut;
        }
        // mkostemp makes the file private; the PDF gets the permissions of any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        partFd_ = fd;
        partPath_ = pattern;
        return status::Ready;
    }

    void closeJob(std::vector<PrintedPage> pages) override {
        if (pages.empty()) {
            abandonJob();
            return;
        }
        for (auto& page : pages) {
            pages_.push_back(std::move(page));
        }
        const std::string document = pdfDocument(pages_, paper());
        std::string_view rest = document;
        while (!rest.empty()) {
            const ssize_t n = ::write(partFd_, rest.data(), rest.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                abandonJob();
                return;
            }
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        const bool closed = ::close(std::exchange(partFd_, -1)) == 0;
        if (!closed || std::rename(partPath_.c_str(), path_.c_str()) != 0) {
            abandonJob();
        }
        partPath_.clear();
    }

    void abandonJob() override {
        if (partFd_ >= 0) {
            ::close(std::exchange(partFd_, -1));
        }
        if (!partPath_.empty()) {
            ::unlink(partPath_.c_str());
            partPath_.clear();
        }
    }

    std::string path_;
    std::vector<PrintedPage> pages_;
    int partFd_ = -1;
    std::string partPath_;
};

// "print[:QUEUE]": each job's pages go to the spooler as one document.
class SpoolerPrinter final : public RenderingPrinter {
  public:
    SpoolerPrinter(std::string queue, Paper paper)
        : RenderingPrinter(paper), queue_(std::move(queue)) {}
    ~SpoolerPrinter() override { endJob(); }
    SpoolerPrinter(const SpoolerPrinter&) = delete;
    SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  private:
    std::uint8_t openJob() override { return spoolerAvailable() ? status::Ready : NoPrinter; }

    void closeJob(std::vector<PrintedPage> pages) override {
        if (!pages.empty()) {
            submitToSpooler(pdfDocument(pages, paper()), queue_);
        }
    }

    std::string queue_;
};

}  // namespace

std::unique_ptr<PrinterDevice> makePagePrinter(const PrinterDestination& destination, Paper paper) {
    switch (destination.kind) {
        case PrinterDestination::Kind::Pdf:
            return std::make_unique<PdfFilePrinter>(destination.target, paper);
        case PrinterDestination::Kind::Print:
            return std::make_unique<SpoolerPrinter>(destination.target, paper);
        default:
            return nullptr;
    }
}

PrinterDeviceFactory pagePrinters(Paper paper) {
    return [paper](const PrinterDestination& destination) {
        return makePagePrinter(destination, paper);
    };
}

}  // namespace veltrix::printing
