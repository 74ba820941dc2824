// The veltrix program: the whole program on the terminal backend.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "convert/convert_command.h"
#include "frontends/terminal/command_line.h"
#include "frontends/terminal/terminal_backend.h"
#include "machine/machine.h"
#include "printing/page_printers.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    using veltrix::terminal::CommandLine;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // The convert tool needs no terminal.
    if (!arguments.empty() && arguments[0] == "convert") {
        return veltrix::convert::runConvert(std::span(arguments).subspan(1), std::cout, std::cerr);
    }
    const CommandLine commandLine = veltrix::terminal::parseCommandLine(arguments);
    switch (commandLine.action) {
        case CommandLine::Action::Help:
            std::fputs(veltrix::terminal::helpText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(veltrix::terminal::versionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::Usage:
            std::fprintf(stderr, "veltrix: %s\n%s", commandLine.error.c_str(),
                         veltrix::terminal::usageText().c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("veltrix: needs a terminal; standard input and output must not be redirected.\n",
                   stderr);
        return 1;
    }
    try {
        veltrix::terminal::TerminalOptions options;
        options.mouse = commandLine.config.mouse;
        options.pictures = commandLine.pictures;
        options.tmuxPassthrough = commandLine.tmuxPassthrough;
        options.colours = commandLine.colours;
        // Declared before the machine, so it is restored last, after the machine is gone.
        veltrix::terminal::TerminalBackend backend(options);
        backend.start();
        int status = 0;
        {
            veltrix::MachineConfig config = commandLine.config;
            config.printerDevices = veltrix::printing::pagePrinters(
                commandLine.paper == CommandLine::Paper::Letter ? veltrix::printing::Letter
                                                                : veltrix::printing::A4);
            veltrix::Machine machine(backend, config);
            status = veltrix::runProgram(machine);
        }
        backend.stop();
        return status;
    } catch (const veltrix::terminal::EndedBySignal& ended) {
        // Everything is cleaned up by now; the caller learns how the program ended.
        std::signal(ended.signal, SIG_DFL);
        std::raise(ended.signal);
        return 128 + ended.signal;
    } catch (const std::exception& e) {
        // The backend is restored by now: the message lands on the normal screen.
        std::fprintf(stderr, "veltrix: %s\n", e.what());
        return 1;
    }
}
