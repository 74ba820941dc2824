// The printer destinations that render pages: "pdf:FILE" keeps every page the program
// printed during the run in FILE, rewritten whole after each print job; "print" and
// "print:QUEUE" hand each job's pages to the print spooler as a PDF.
#pragma once

#include <memory>

#include "machine/printer.h"
#include "printing/printed_page.h"

namespace veltrix::printing {

// The device of a Pdf or Print destination, nullptr for any other kind.
std::unique_ptr<PrinterDevice> makePagePrinter(const PrinterDestination& destination, Paper paper);

// The factory the machine uses for its Pdf and Print ports.
PrinterDeviceFactory pagePrinters(Paper paper);

}  // namespace veltrix::printing
