// Game: boots the engine with the game's content and runs it, headless or in a window.
#pragma once

#include "app/CommandLine.h"

#include <iosfwd>

// Exit codes of the executable.
enum ExitCode {
    kExitOk = 0,
    kExitScriptFailed = 1,
    kExitBadArguments = 2,
    kExitBadData = 3,
    // The game ran, but its last progress could not be saved (kept for the next start).
    kExitSaveUnfinished = 4
};

// Runs the game as the command line says; returns the process exit code.
int RunGame(const CommandLine& options, std::ostream& out, std::ostream& err);
// Adds the game's sections to the script driver's state dump and its own script commands.
void RegisterScriptDumps();
// Prints the count per analytics event recorded in the data folder.
int PrintStats(const CommandLine& options, std::ostream& out, std::ostream& err);
