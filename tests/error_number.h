// The error number a call raised through the error handler's exception; 0 when none.
#pragma once

#include "core/program_error.h"

namespace veltrix {

int errorOf(auto&& call) {
    try {
        call();
    } catch (const ProgramError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace veltrix
