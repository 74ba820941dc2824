#include "eval/smoothing_sorting_message.h"

#include <string>

#include "ui/colours.h"
#include "ui/message_box.h"
#include "ui/ui.h"

namespace veltrix {

void smoothingSortingMessage(Ui& ui, int lineCount) {
    const auto& p = ui.colours.palette;
    int attribute = ui.app.monochrome == 1 ? 7 : p[colour::White] + 16 * p[colour::Magenta];
    std::string key;
    messageBox(ui, lineCount, key, attribute);
}

}  // namespace veltrix
