// Dots instead of the data set's own symbol while an evaluation draws its line or curve;
// the symbol comes back however the drawing ends, an error included.
#pragma once

#include <cstdint>

#include "core/app_state.h"

namespace veltrix {

class DotStyleScope {
  public:
    explicit DotStyleScope(DataSet& set) : set_(set), saved_(set.pointStyle) {
        set_.pointStyle = 1;
    }
    ~DotStyleScope() { set_.pointStyle = saved_; }
    DotStyleScope(const DotStyleScope&) = delete;
    DotStyleScope& operator=(const DotStyleScope&) = delete;

  private:
    DataSet& set_;
    std::int16_t saved_;
};

}  // namespace veltrix
