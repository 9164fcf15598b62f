#pragma once

// Running the futures-db program itself, for the tests of how it meets the system: signals, special
// files, a second run, what the build runs.

#include "FuturesDbTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace futuresdbtest {

// Starts the futures-db program with args, its standard output going to the file output (closed when
// output is empty, or the descriptor outputFd when that is given) and its errors to the file errors,
// when given. It starts with SIGPIPE at its default, as a shell starts it, whatever the test program
// does with that signal. A launcher (a command found on the PATH, and its arguments) runs it when given.
inline pid_t startProgram(const std::vector<std::string> &args, const std::string &output,
                          const std::string &errors = {}, int outputFd = -1,
                          const std::vector<std::string> &launcher = {})
{
    std::vector<std::string> all = launcher;
    all.push_back(FUTURES_DB_PROGRAM);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    else if (output.empty())
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if ((launcher.empty() ? posix_spawn : posix_spawnp)(&pid, argv[0], &actions, &attributes, argv.data(),
                                                        environ) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// How a run of the program ended: its exit code (-1 when a signal ended it) and what it printed.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Where a run's standard output goes: a file the test reads, a device that is always full, nowhere, or
// a pipe whose reader has closed it (as in futures-db check FILE | true).
enum class StandardOutput { File, Full, Closed, PipeWithoutReader };

// Runs the program to its end (under launcher, when given), its output and errors going through files in
// folder.
inline ProgramRun runProgram(const std::vector<std::string> &args, const std::string &folder,
                             StandardOutput to = StandardOutput::File,
                             const std::vector<std::string> &launcher = {})
{
    const std::string errors = folder + "/run-errors.txt";
    const std::string output = to == StandardOutput::File   ? folder + "/run-output.txt"
                               : to == StandardOutput::Full ? "/dev/full"
                                                            : "";
    ProgramRun run;
    int pipeEnds[2] = {-1, -1};
    if (to == StandardOutput::PipeWithoutReader) {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            return run;
        }
        close(pipeEnds[0]);
    }
    const pid_t pid = startProgram(args, output, errors, pipeEnds[1], launcher);
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "futures-db did not run";
        return run;
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    if (to == StandardOutput::File) {
        run.output = readText(output);
        std::filesystem::remove(output);
    }
    run.errors = readText(errors);
    std::filesystem::remove(errors);
    return run;
}

// Waits until the running program has begun to write out: its temporary file holds data, so the run has
// made the file as it keeps it (named, locked, its mode set). False when it ended first.
inline bool waitUntilWriting(pid_t pid, const std::string &out)
{
    const auto writing = [&out] {
        for (const std::string &path : partialFiles(out)) {
            std::error_code error;
            if (std::filesystem::file_size(path, error) > 0 && !error)
                return true;
        }
        return false;
    };
    int status = 0;
    while (!writing()) {
        if (waitpid(pid, &status, WNOHANG) != 0)
            return false;
        usleep(1000);
    }
    return true;
}

// The process id of a process that has ended and been waited for: a run that is gone.
inline pid_t gonePid()
{
    char program[] = "/bin/true";
    char *argv[] = {program, nullptr};
    pid_t pid = -1;
    int status = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid)
        ADD_FAILURE() << "cannot run " << program;
    return pid;
}

} // namespace futuresdbtest
