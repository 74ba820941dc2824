#include "shell/program.h"

#include "shell/session.h"

namespace veltrix {

Program::Program(Machine& machine)
    : machine_(machine), session_(std::make_unique<Session>(machine)) {}

Program::~Program() = default;

const AppState& Program::state() const {
    return session_->app;
}
AppState& Program::state() {
    return session_->app;
}

Ui& Program::ui() {
    return session_->ui;
}

int Program::run() {
    for (;;) {
        try {
            session_->start();
            session_->runMainLoop();
        } catch (const RestartProgram&) {
            session_ = std::make_unique<Session>(machine_);
            continue;
        } catch (const EndProgram&) {
            return 0;
        }
    }
}

int runProgram(Machine& machine) {
    Program program(machine);
    return program.run();
}

}  // namespace veltrix
