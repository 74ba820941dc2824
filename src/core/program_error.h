// A failure that goes to the one program-wide error handler with its error number.
#pragma once

#include <stdexcept>
#include <string>

namespace veltrix {

class ProgramError : public std::runtime_error {
  public:
    explicit ProgramError(int number)
        : std::runtime_error("program error " + std::to_string(number)), number_(number) {}
    int number() const noexcept { return number_; }

  private:
    int number_;
};

// Error numbers used across the program.
namespace errors {
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int StringTooLong = 5;
inline constexpr int NotBuilt = 39;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int DriveNotFound = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathNotFound = 76;
}  // namespace errors

}  // namespace veltrix
