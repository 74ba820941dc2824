// The headless toolkit with a data set to show, correct, print and label; shared by the
// table, label and big display tests.
#pragma once

#include <initializer_list>
#include <string>

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "ui/ui_fixture.h"

namespace veltrix::testing {

struct Pair {
    float x, y;
};

inline void setPairs(DataSet& set, std::initializer_list<Pair> pairs) {
    set.pairCount = 0;
    for (const Pair& p : pairs) {
        ++set.pairCount;
        set.xValues[static_cast<std::size_t>(set.pairCount)] = p.x;
        set.yValues[static_cast<std::size_t>(set.pairCount)] = p.y;
    }
}

// Pairs (i, 10 i) for i = 1..count.
inline void setCountedPairs(DataSet& set, int count) {
    set.pairCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        set.xValues[static_cast<std::size_t>(i)] = static_cast<float>(i);
        set.yValues[static_cast<std::size_t>(i)] = static_cast<float>(10 * i);
    }
}

class TableWorld : public UiFixture {
  protected:
    TableWorld() {
        app.currentMenuSlot = 3;
        app.colourTable[3] = 2;
    }
    DataSet& set() { return app.active(); }
    void label(LabelSlot slot, std::string_view text) { set().labels[slot] = padLabel(text); }
    bool buzzed() const {
        for (const SoundRecord& s : machine.soundLog()) {
            if (s.frequencyHz == 60) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace veltrix::testing
