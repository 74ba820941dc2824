/*
 * Finds which label field covers a clicked cell: row 9, column 29 gives position 1, the title.
 */
#include "graph/label_form.h"

namespace veltrix {

int labelFieldAt(int row, int column) {
    for (int p = 1; p <= LabelFieldCount; ++p) {
        const LabelField& f = labelFields[static_cast<std::size_t>(p)];
        if (f.row == row && column >= f.column && column < f.column + LabelWidth) {
            return p;
        }
    }
    return 0;
}

}  // namespace veltrix
