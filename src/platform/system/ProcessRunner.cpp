// One loop reads the pipe, reaps the child and watches the deadlines, so a signal is never sent to
// a process group whose leader has already been reaped (its number may belong to another by then).
#include "platform/system/ProcessRunner.h"

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/system/ChildProcess.h"

namespace velotrine::ProcessRunner {

namespace {

// How long after SIGKILL the output of a process outside the group (which holds the pipe open) is
// still waited for.
constexpr Seconds readGrace{5.0};
constexpr int pollMilliseconds = 20;

// Invalid UTF-8 becomes U+FFFD; white space and line breaks at both ends are dropped.
std::string decodedAndTrimmed(const std::string& bytes) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(bytes);
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start && u_isUWhiteSpace(text.char32At(text.moveIndex32(end, -1)))) end = text.moveIndex32(end, -1);
    std::string out;
    icu::UnicodeString(text, start, end - start).toUTF8String(out);
    return out;
}

RunResult resultOf(int waitStatus, std::string output, bool timedOut) {
    if (WIFEXITED(waitStatus)) return {WEXITSTATUS(waitStatus), std::move(output), false, timedOut};
    if (WIFSIGNALED(waitStatus)) return {WTERMSIG(waitStatus), std::move(output), true, timedOut};
    return {-1, std::move(output), false, timedOut};
}

Clock::TimePoint after(Clock::TimePoint start, Seconds duration) {
    return start + std::chrono::duration_cast<Clock::TimePoint::duration>(duration);
}

class Child {
public:
    Child(pid_t pid, int output, const Clock& clock, double timeoutSeconds, Seconds killGrace)
        : pid_(pid), output_(output), clock_(clock) {
        // A limit that is not a finite positive number of seconds (at most a day) is taken as a day.
        double limit = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 && timeoutSeconds <= 86400 ? timeoutSeconds : 86400;
        Clock::TimePoint now = clock_.now();
        terminateAt_ = after(now, Seconds(limit));
        killAt_ = after(terminateAt_, killGrace);
        stopReadingAt_ = after(killAt_, readGrace);
    }

    RunResult wait() {
        while (!(reaped_ && output_ < 0)) {
            readSome();
            reap();
            enforceLimits();
            if (!reaped_ || output_ < 0) continue;
            if (clock_.now() >= stopReadingAt_) closeOutput();
        }
        return resultOf(waitStatus_, decodedAndTrimmed(bytes_), terminated_);
    }

private:
    void readSome() {
        if (output_ < 0) {
            ::poll(nullptr, 0, pollMilliseconds);
            return;
        }
        pollfd ready{output_, POLLIN, 0};
        if (::poll(&ready, 1, pollMilliseconds) <= 0) return;
        char buffer[8192];
        ssize_t count = ::read(output_, buffer, sizeof buffer);
        if (count > 0) bytes_.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || (errno != EINTR && errno != EAGAIN)) closeOutput();
    }

    void reap() {
        if (reaped_) return;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            waitStatus_ = status;
        }
    }

    void enforceLimits() {
        if (reaped_) return;
        Clock::TimePoint now = clock_.now();
        if (!terminated_ && now >= terminateAt_) {
            ::killpg(pid_, SIGTERM);
            terminated_ = true;
        }
        if (!killed_ && now >= killAt_) {
            ::killpg(pid_, SIGKILL);
            killed_ = true;
        }
        if (killed_ && output_ >= 0 && now >= stopReadingAt_) closeOutput();
    }

    void closeOutput() {
        if (output_ >= 0) ::close(output_);
        output_ = -1;
    }

    pid_t pid_;
    int output_;
    const Clock& clock_;
    Clock::TimePoint terminateAt_, killAt_, stopReadingAt_;
    bool reaped_ = false;
    bool terminated_ = false;
    bool killed_ = false;
    int waitStatus_ = 0;
    std::string bytes_;
};

} // namespace

RunResult run(const std::string& program, const std::vector<std::string>& arguments, double timeoutSeconds,
              const Clock& clock, Seconds killGrace) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return {-1, "Couldn't start " + program + " (no pipe for its output)."};
    auto started = ChildProcess::spawn(program, arguments, {.outputFd = pipe[1], .ownProcessGroup = true});
    ::close(pipe[1]);
    if (!started.ok()) {
        ::close(pipe[0]);
        return {-1, started.error};
    }
    return Child(started.pid, pipe[0], clock, timeoutSeconds, killGrace).wait();
}

} // namespace velotrine::ProcessRunner
