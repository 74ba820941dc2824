#include "shell/session.h"

#include <ctime>

#include "core/program_error.h"
#include "shell/program.h"

namespace veltrix {

namespace {

CalendarDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace

Session::Session(Machine& machine) : ui(app, machine) {
    initialiseAppState(app, today());
}

void Session::start() {}

void Session::runMainLoop() {
    for (;;) {
        onePass();
    }
}

void Session::onePass() {
    ui.machine.readKey();
}

void Session::dispatch(int, int) {
    throw ProgramError{errors::NotBuilt};
}

}  // namespace veltrix
