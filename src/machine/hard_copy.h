// The graphics screen hard copy: the visible graphics page, dot for dot, as EPSON bit-image
// graphics or as PCL raster graphics, one byte at a time with a status check after each.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace veltrix {

class GraphicsAdapter;
class Machine;

// Sends one byte to a printer (1..3) and gives back the port's status byte.
using PrinterSender = std::function<std::uint8_t(int printer, std::uint8_t byte)>;

// The shading group of each row, by the row's place in its cycle of four: index 0 is used
// by the fourth row of a cycle, index 3 by the first.
inline constexpr std::uint8_t shadingPatterns[4][4] = {
    {0x01, 0x54, 0xEE, 0x00},
    {0x10, 0x2A, 0xDD, 0x00},
    {0x04, 0x15, 0xBB, 0x40},
    {0x40, 0x8A, 0x77, 0x00},
};

// Prints what the adapter shows. A resolution text of exactly three characters (" 75",
// "150", "300") chooses PCL at that resolution, any other EPSON. Shading 0 prints every
// pixel that is not background as a dot; any other value prints colours as dot patterns.
// A status that is not ready after any byte stops the copy at once with printer = -1. In
// the text mode nothing is sent and printer stays as it was. No reset before and no form
// feed after: that is the caller's.
void hardCopy(const GraphicsAdapter& adapter, std::string_view resolution, int& printer,
              int shading, const PrinterSender& send);
// The same through the machine's printer ports.
void hardCopy(Machine& machine, std::string_view resolution, int& printer, int shading);

// The form feed that ends a successful copy, written to the printer as a DOS program
// writes to the device: a printer that is not ready fails with the device error (24 time
// out, 27 out of paper, 25 any other fault).
void sendFormFeed(Machine& machine, int printer);

}  // namespace veltrix
