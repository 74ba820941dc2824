// Reading and writing a file descriptor without losing bytes to EINTR or short writes.
#pragma once

#include <string>
#include <string_view>

namespace veltrix::terminal {

// Writes all bytes; false when the descriptor fails.
bool writeAll(int fd, std::string_view bytes);
// Appends what can be read now (after poll said so); false at end of file or on error.
bool readAvailable(int fd, std::string& out);

}  // namespace veltrix::terminal
