// kestrova: the game's executable.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Version.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    // Tested before the options, so a bad argument beside --help still ends with
    // kExitBadArguments.
    if (!parsed.error.empty()) {
        std::cerr << "kestrova: " << parsed.error << " (see kestrova --help)\n";
        return kExitBadArguments;
    }
    const CommandLine& options = parsed.options;
    // Help comes before version: given both, only the help is printed.
    if (options.help) {
        // The game's own script commands are listed too.
        RegisterScriptDumps();
        std::cout << HelpText();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "kestrova " << KESTROVA_VERSION << "\n";
        return kExitOk;
    }
    // Statistics that belong in the window don't end the run here; they go on to RunGame with the
    // other options.
    if (options.stats && !StatsInWindow(options)) return PrintStats(options, std::cout, std::cerr);
    return RunGame(options, std::cout, std::cerr);
}
