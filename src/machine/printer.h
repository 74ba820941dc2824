// The three parallel printer ports and where their bytes go on Linux.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace veltrix {

// Status byte bits of a printer port.
namespace printer_status {
inline constexpr std::uint8_t TimeOut = 0x01;
inline constexpr std::uint8_t IoError = 0x08;
inline constexpr std::uint8_t Selected = 0x10;
inline constexpr std::uint8_t PaperOut = 0x20;
inline constexpr std::uint8_t Acknowledge = 0x40;
inline constexpr std::uint8_t NotBusy = 0x80;
inline constexpr std::uint8_t Ready = Selected | NotBusy;
// Ready as the program judges it: busy and acknowledge ignored.
constexpr bool isReady(std::uint8_t status) {
    return ((status | 0x80) & 0xBF) == 0x90;
}
// The device error a refused byte reports: 27 out of paper, 24 time-out, 25 other faults.
constexpr int errorNumber(std::uint8_t status) {
    return (status & PaperOut) != 0 ? 27 : (status & TimeOut) != 0 ? 24 : 25;
}
}  // namespace printer_status

struct PrinterDestination {
    enum class Kind {
        Discard,  // ready; the bytes are dropped
        File,     // the bytes are appended to a file
        Pipe,     // the bytes go to a command's standard input
        None,     // no printer: never ready
        Pdf,      // a printer that renders its pages into a PDF file
        Print,    // a printer that renders its pages and hands them to the print spooler
    } kind = Kind::Discard;
    std::string target;  // file path, command, PDF file, or print queue (empty: the default)
};

// "none", "|command", "pdf:FILE", "print", "print:QUEUE", or a file path.
PrinterDestination parsePrinterDestination(const std::string& text);

// A printer that does more with the bytes than pass them on: it interprets them as the
// emulated printer would and makes pages of them.
class PrinterDevice {
  public:
    virtual ~PrinterDevice() = default;
    // Takes one byte; returns the status byte after it.
    virtual std::uint8_t send(std::uint8_t byte) = 0;
    // The program waits for the user: what was sent since the last call is one whole job.
    virtual void endJob() = 0;
};

// Makes the device of a Pdf or Print destination; nullptr when it cannot be made.
using PrinterDeviceFactory =
    std::function<std::unique_ptr<PrinterDevice>(const PrinterDestination&)>;

class PrinterPort {
  public:
    PrinterPort() = default;
    explicit PrinterPort(PrinterDestination destination);
    // A Pdf or Print destination with its device (a missing device is never ready).
    PrinterPort(PrinterDestination destination, std::unique_ptr<PrinterDevice> device);
    ~PrinterPort();
    PrinterPort(const PrinterPort&) = delete;
    PrinterPort& operator=(const PrinterPort&) = delete;
    PrinterPort(PrinterPort&&) noexcept;
    PrinterPort& operator=(PrinterPort&&) noexcept;

    // Sends one byte; returns the status byte after the send.
    std::uint8_t send(std::uint8_t byte);
    // Pushes buffered bytes out (the machine does it whenever the program waits).
    void flush();
    // The program waits: a rendering device finishes the job it has.
    void endJob();
    const PrinterDestination& destination() const { return destination_; }
    // Bytes sent so far (all kinds, for tests and the runner).
    std::uint64_t bytesSent() const { return bytesSent_; }

  private:
    bool open();
    void close();

    PrinterDestination destination_;
    std::unique_ptr<PrinterDevice> device_;
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
    std::uint64_t bytesSent_ = 0;
};

}  // namespace veltrix
