// Runs the built program as a command-line tool and collects what it prints and how it ends.
#pragma once

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velotrine::test {

struct ToolRun {
    int status = -1; // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline std::string programPath() {
    return std::string(VELOTRINE_BUNDLE) + "/Contents/MacOS/Velotrine";
}

// `args` follow the program path; `input` is the whole of standard input. Extra environment
// entries ("NAME=value") are added to the test's own.
inline ToolRun runTool(const std::vector<std::string>& args, const std::string& input = "",
                       const std::vector<std::string>& environment = {}) {
    std::signal(SIGPIPE, SIG_IGN); // a tool that quits before reading all its input must not end the test
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

    std::string program = programPath();
    std::vector<char*> argv{program.data()};
    std::vector<std::string> argsCopy = args;
    for (std::string& arg : argsCopy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = environment;
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
    for (std::string& entry : envCopy) envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ToolRun run;
    if (spawned != 0) {
        for (int fd : {in[1], out[0], err[0]}) close(fd);
        return run;
    }
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    if (input.empty()) close(in[1]);
    bool inputOpen = !input.empty();
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        std::vector<pollfd> fds;
        if (outOpen) fds.push_back({out[0], POLLIN, 0});
        if (errOpen) fds.push_back({err[0], POLLIN, 0});
        if (inputOpen) fds.push_back({in[1], POLLOUT, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (const pollfd& fd : fds) {
            if (!fd.revents) continue;
            if (fd.fd == in[1]) {
                ssize_t n = write(in[1], input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                if (n < 0 || written == input.size()) {
                    close(in[1]);
                    inputOpen = false;
                }
                continue;
            }
            char buffer[65536];
            ssize_t n = read(fd.fd, buffer, sizeof buffer);
            std::string& sink = fd.fd == out[0] ? run.out : run.err;
            if (n > 0) {
                sink.append(buffer, static_cast<std::size_t>(n));
            } else {
                (fd.fd == out[0] ? outOpen : errOpen) = false;
            }
        }
    }
    if (inputOpen) close(in[1]);
    close(out[0]);
    close(err[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return run;
}

} // namespace velotrine::test
