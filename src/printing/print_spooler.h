// Handing a PDF to the system's print spooler: the "lp" command, started directly with
// its arguments (no shell), the document on its standard input.
#pragma once

#include <string>
#include <string_view>

namespace veltrix::printing {

// Whether an executable "lp" is on the PATH.
bool spoolerAvailable();

// Runs lp (to the queue, or the default queue when it is empty) with the document on its
// standard input; its own messages are dropped, as they would land on the program's
// screen. False when lp could not be started or did not accept the job.
bool submitToSpooler(std::string_view document, const std::string& queue);

}  // namespace veltrix::printing
