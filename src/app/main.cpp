// Sparkle Kitchen: reads the command line and starts the game on screen or headless.

#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "engine/Printable.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "sparkle-kitchen: " << engine::printable(parsed.error) << '\n';
        return app::kExitBadInput;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::usage();
        return app::kExitOk;
    }
    if (options.version) {
        std::cout << "sparkle-kitchen " << SK_VERSION << '\n';
        return app::kExitOk;
    }
    try {
        return options.headless ? app::runHeadless(options) : app::runOnScreen(options);
    } catch (const std::exception& e) {
        // Nothing below throws on purpose; if something does, say so in one line.
        std::cerr << "sparkle-kitchen: " << engine::printable(e.what()) << '\n';
        return app::kExitFailure;
    }
}
