// veltrix-run: the whole program on the headless backend, driven by a key script.
#include <exception>
#include <iostream>
#include <stdexcept>

#include "runner/scripted_run.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << veltrix::runUsage;
            return 0;
        }
        veltrix::RunOptions options;
        try {
            options = veltrix::parseRunOptions(args);
        } catch (const std::invalid_argument& e) {
            std::cerr << "veltrix-run: " << e.what() << "\n";
            return 2;
        }
        return veltrix::runFromCommandLine(options, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "veltrix-run: internal failure: " << e.what() << "\n";
        return 1;
    }
}
