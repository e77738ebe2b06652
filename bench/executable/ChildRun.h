#pragma once
#include <string>
#include <utility>
#include <vector>

// One run of a program as a child process, its output kept in a file.
struct ChildRun {
    int exitCode = -1;      // -1: it could not start or was killed
    double startNs = 0;     // CLOCK_MONOTONIC just before the spawn
    double wallSeconds = 0;
    double peakRssMiB = 0;  // the child's ru_maxrss
    std::string output;     // its stdout and stderr

    // Runs `program args` with the current environment plus `env` (NAME, value), its output
    // going to `outputFile`.
    static ChildRun Run(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::pair<std::string, std::string>>& env, const std::string& outputFile);
};

// CLOCK_MONOTONIC in nanoseconds.
double MonotonicNs();
