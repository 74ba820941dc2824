#include "machine/printer.h"

#include <csignal>
#include <utility>

namespace veltrix {

PrinterDestination parsePrinterDestination(const std::string& text) {
    if (text == "none") {
        return {PrinterDestination::Kind::None, {}};
    }
    if (text == "discard") {
        return {PrinterDestination::Kind::Discard, {}};
    }
    if (text == "print" || text.starts_with("print:")) {
        return {PrinterDestination::Kind::Print, text.size() > 6 ? text.substr(6) : ""};
    }
    if (text.starts_with("pdf:")) {
        return {PrinterDestination::Kind::Pdf, text.substr(4)};
    }
    if (!text.empty() && text[0] == '|') {
        return {PrinterDestination::Kind::Pipe, text.substr(1)};
    }
    return {PrinterDestination::Kind::File, text};
}

PrinterPort::PrinterPort(PrinterDestination destination) : destination_(std::move(destination)) {}

PrinterPort::PrinterPort(PrinterDestination destination, std::unique_ptr<PrinterDevice> device)
    : destination_(std::move(destination)), device_(std::move(device)) {}

PrinterPort::~PrinterPort() {
    close();
}

PrinterPort::PrinterPort(PrinterPort&& other) noexcept
    : destination_(std::move(other.destination_)),
      device_(std::move(other.device_)),
      stream_(std::exchange(other.stream_, nullptr)),
      failed_(other.failed_),
      bytesSent_(other.bytesSent_) {}

PrinterPort& PrinterPort::operator=(PrinterPort&& other) noexcept {
    if (this != &other) {
        close();
        destination_ = std::move(other.destination_);
        device_ = std::move(other.device_);
        stream_ = std::exchange(other.stream_, nullptr);
        failed_ = other.failed_;
        bytesSent_ = other.bytesSent_;
    }
    return *this;
}

bool PrinterPort::open() {
    if (stream_ != nullptr || failed_) {
        return stream_ != nullptr;
    }
    if (destination_.kind == PrinterDestination::Kind::File) {
        stream_ = std::fopen(destination_.target.c_str(), "ab");
    } else if (destination_.kind == PrinterDestination::Kind::Pipe) {
        // A print command that goes away must not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        stream_ = ::popen(destination_.target.c_str(), "w");
    }
    failed_ = stream_ == nullptr;
    return !failed_;
}

void PrinterPort::close() {
    if (stream_ == nullptr) {
        return;
    }
    if (destination_.kind == PrinterDestination::Kind::Pipe) {
        ::pclose(stream_);
    } else {
        std::fclose(stream_);
    }
    stream_ = nullptr;
}

void PrinterPort::endJob() {
    if (device_) {
        device_->endJob();
    }
}

void PrinterPort::flush() {
    if (stream_ != nullptr) {
        std::fflush(stream_);
    }
}

std::uint8_t PrinterPort::send(std::uint8_t byte) {
    using namespace printer_status;
    switch (destination_.kind) {
        case PrinterDestination::Kind::None:
            return TimeOut | IoError;
        case PrinterDestination::Kind::Discard:
            ++bytesSent_;
            return Ready;
        case PrinterDestination::Kind::File:
        case PrinterDestination::Kind::Pipe:
            if (!open() || std::fputc(byte, stream_) == EOF) {
                return TimeOut | IoError;
            }
            ++bytesSent_;
            return Ready;
        case PrinterDestination::Kind::Pdf:
        case PrinterDestination::Kind::Print: {
            if (!device_) {
                return TimeOut | IoError;
            }
            const std::uint8_t status = device_->send(byte);
            if (isReady(status)) {
                ++bytesSent_;
            }
            return status;
        }
    }
    return TimeOut | IoError;
}

}  // namespace veltrix
