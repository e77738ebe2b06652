/*
 * Parses the arguments and hands them to Run, whose result becomes the exit code; a bad option
 * exits with 2 and --help with 0, both printing the usage.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    Brakmor::CommandLine options;
    std::string error;
    if (!Brakmor::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "brakmor: %s\n%s", error.c_str(), Brakmor::CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Brakmor::CommandLine::Usage(), stdout);
        return 0;
    }
    return Brakmor::Run(options);
}
