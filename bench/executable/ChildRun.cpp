/*
 * Starts a program with posix_spawn, waits for it and returns its exit code, wall time, peak
 * memory and output. The defaults of ChildRun mean failure, so the early returns hand back exit
 * code -1 with no further setup.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <ctime>
#include <fstream>
#include <iterator>

extern char** environ;

double MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

ChildRun ChildRun::Run(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env, const std::string& outputFile) {
    ChildRun run;
    // argv only points into these strings, so the vector is filled completely before the pointers
    // are taken; envStore follows the same rule.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // The "=" is part of the match, so overriding HOME leaves a variable named HOMEPAGE alone.
        for (const auto& variable : env) replaced = replaced || entry.starts_with(variable.first + "=");
        if (!replaced) envStore.push_back(entry);
    }
    for (const auto& [name, value] : env) envStore.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Order matters: descriptor 2 copies 1 after 1 has been opened on the file, so both streams
    // land there.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    run.startNs = MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = (MonotonicNs() - run.startNs) * 1e-9;
    run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    // WEXITSTATUS is only meaningful after a normal exit, so a child ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}
