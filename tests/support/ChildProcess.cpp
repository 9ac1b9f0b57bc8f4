// Starting a program with pipes, reading its answers a line at a time, and collecting how it ends.
#include "support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velotrine::testing {

namespace {

std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Ours without the entries `extra` replaces or removes, then `extra`'s "NAME=value" entries.
std::vector<char*> environmentWith(const std::vector<std::string>& extra) {
    std::vector<char*> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string name = nameOf(*entry);
        bool replaced = false;
        for (const auto& added : extra) replaced = replaced || nameOf(added) == name;
        if (!replaced) entries.push_back(*entry);
    }
    for (const auto& added : extra) {
        if (added.find('=') != std::string::npos) entries.push_back(const_cast<char*>(added.c_str()));
    }
    entries.push_back(nullptr);
    return entries;
}

void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Room for what a test does not read (the engine's log lines on standard error) without stalling the program.
void widen(int fd) { ::fcntl(fd, F_SETPIPE_SZ, 1 << 20); }

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    // A program that quits before reading all its input must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    if (arguments.empty()) return;
    int pipes[6] = {-1, -1, -1, -1, -1, -1};
    int* in = pipes;
    int* out = pipes + 2;
    int* err = pipes + 4;
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        for (int& fd : pipes) closeIfOpen(fd);
        return;
    }
    widen(out[1]);
    widen(err[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The program starts as it would from a shell: SIGPIPE as the system has it, no signal blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);

    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp = environmentWith(environment);
    if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    input_ = in[1];
    output_.fd = out[0];
    error_.fd = err[0];
}

ChildProcess::~ChildProcess() {
    closeInput();
    if (started() && !exitStatus_) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    closeIfOpen(output_.fd);
    closeIfOpen(error_.fd);
}

void ChildProcess::writeLine(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (input_ >= 0 && written < text.size()) {
        auto n = ::write(input_, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

void ChildProcess::closeInput() { closeIfOpen(input_); }

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds patience) {
    return output_.readLine(patience);
}

std::optional<std::string> ChildProcess::readErrorLine(std::chrono::milliseconds patience) {
    return error_.readLine(patience);
}

std::optional<std::string> ChildProcess::Stream::readLine(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        if (auto end = buffered.find('\n'); end != std::string::npos) {
            auto line = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (fd < 0 || left <= 0) return std::nullopt;
        pollfd polled{fd, POLLIN, 0};
        if (::poll(&polled, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[4096];
        auto n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffered.append(chunk, static_cast<std::size_t>(n));
    }
}

ChildProcess::Outputs ChildProcess::collectOutputs(const std::string& input) {
    Outputs outputs{std::move(output_.buffered), std::move(error_.buffered)};
    output_.buffered.clear();
    error_.buffered.clear();
    if (input.empty()) closeInput();
    if (input_ >= 0) ::fcntl(input_, F_SETFL, O_NONBLOCK); // a full pipe must not keep us from reading
    std::size_t written = 0;
    while (output_.fd >= 0 || error_.fd >= 0) {
        std::vector<pollfd> polled;
        if (output_.fd >= 0) polled.push_back({output_.fd, POLLIN, 0});
        if (error_.fd >= 0) polled.push_back({error_.fd, POLLIN, 0});
        if (input_ >= 0) polled.push_back({input_, POLLOUT, 0});
        if (::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) break;
        for (const pollfd& ready : polled) {
            if (!ready.revents) continue;
            if (ready.fd == input_) {
                auto n = ::write(input_, input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                if ((n < 0 && errno != EAGAIN) || written == input.size()) closeInput();
                continue;
            }
            Stream& stream = ready.fd == output_.fd ? output_ : error_;
            char chunk[65536];
            auto n = ::read(stream.fd, chunk, sizeof chunk);
            if (n > 0) {
                (&stream == &output_ ? outputs.out : outputs.err).append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                closeIfOpen(stream.fd);
            }
        }
    }
    closeInput();
    return outputs;
}

void ChildProcess::terminate() {
    if (started() && !exitStatus_) ::kill(pid_, SIGTERM);
}

int ChildProcess::waitForExit(std::chrono::milliseconds patience) {
    if (!started()) return -1;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!exitStatus_) {
        int status = 0;
        const pid_t reaped = ::waitpid(pid_, &status, WNOHANG);
        if (reaped == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else if (reaped < 0 && errno != EINTR) {
            exitStatus_ = -1; // not ours to wait for any more
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return -1;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return *exitStatus_;
}

} // namespace velotrine::testing
