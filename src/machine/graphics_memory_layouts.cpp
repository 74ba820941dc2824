#include "machine/graphics_memory_layouts.h"

namespace veltrix {

namespace {

// mode, width, height, colours, bits, planes, bytes per row, banks, bank bytes, page bytes,
// pages, plane bytes, segment, text columns, rows, cell width, height
constexpr ModeLayout textLayout{
    ScreenMode::Text80x25, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0xB800, 80, 25, 8, 8};
constexpr ModeLayout cga640Layout{ScreenMode::Cga640x200,
                                  640,
                                  200,
                                  2,
                                  1,
                                  1,
                                  80,
                                  2,
                                  0x2000,
                                  0x4000,
                                  1,
                                  0x4000,
                                  0xB800,
                                  80,
                                  25,
                                  8,
                                  8};
constexpr ModeLayout cga320Layout{ScreenMode::Cga320x200,
                                  320,
                                  200,
                                  4,
                                  2,
                                  1,
                                  80,
                                  2,
                                  0x2000,
                                  0x4000,
                                  1,
                                  0x4000,
                                  0xB800,
                                  40,
                                  25,
                                  8,
                                  8};
constexpr ModeLayout herculesLayout{ScreenMode::Hercules720x348,
                                    720,
                                    348,
                                    2,
                                    1,
                                    1,
                                    90,
                                    4,
                                    0x2000,
                                    0x8000,
                                    1,
                                    0x8000,
                                    0xB000,
                                    80,
                                    25,
                                    9,
                                    14};
constexpr ModeLayout egaLayout{ScreenMode::Ega640x350,
                               640,
                               350,
                               16,
                               1,
                               4,
                               80,
                               1,
                               0,
                               0x8000,
                               2,
                               0x10000,
                               0xA000,
                               80,
                               25,
                               8,
                               14};

}  // namespace

const ModeLayout& layoutOf(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::Cga640x200:
            return cga640Layout;
        case ScreenMode::Cga320x200:
            return cga320Layout;
        case ScreenMode::Hercules720x348:
            return herculesLayout;
        case ScreenMode::Ega640x350:
            return egaLayout;
        case ScreenMode::Text80x25:
            break;
    }
    return textLayout;
}

}  // namespace veltrix
