// Runs the kestrova executable for whole-program tests and collects what it printed.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct GameRun {
    int exitCode;
    std::string output; // standard output and standard error together
};

// `args` and `environment` (a prefix such as "env -u DISPLAY ") come from the tests themselves;
// no outside input reaches the shell.
inline GameRun Kestrova(const std::string& args, const std::string& environment = "") {
    const std::string command = environment + std::string(KESTROVA_BINARY) + " " + args + " 2>&1";
    GameRun r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
