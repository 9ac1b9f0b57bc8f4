// A program a test starts with pipes on its standard input, output and error, talks to, and ends.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velotrine::testing {

class ChildProcess {
public:
    // Starts `arguments[0]` (a path) with the arguments and the test's environment, in which each of
    // `environment` ("NAME=value") replaces the entry of that name or is added; a bare "NAME"
    // leaves the variable out.
    explicit ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ~ChildProcess(); // kills (SIGKILL) and reaps a program still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void writeLine(const std::string& line);
    void closeInput(); // the program reads the end of its input

    // The next line without its line feed; nothing when the stream ends or stays silent until `patience` runs out.
    std::optional<std::string> readLine(std::chrono::milliseconds patience = std::chrono::seconds(20));
    std::optional<std::string> readErrorLine(std::chrono::milliseconds patience = std::chrono::seconds(20));

    struct Outputs {
        std::string out;
        std::string err;
    };
    // Writes `input` whole and closes standard input while gathering both outputs until the program closes them.
    Outputs collectOutputs(const std::string& input);

    void terminate(); // SIGTERM
    // The exit status; -1 when the program ended by a signal, never started, or still runs after `patience`.
    int waitForExit(std::chrono::milliseconds patience = std::chrono::seconds(30));

private:
    // One of the program's outputs, with what has been read of it but not yet handed out.
    struct Stream {
        int fd = -1;
        std::string buffered;
        std::optional<std::string> readLine(std::chrono::milliseconds patience);
    };

    pid_t pid_ = -1;
    std::optional<int> exitStatus_; // set once the program is reaped
    int input_ = -1;
    Stream output_;
    Stream error_;
};

} // namespace velotrine::testing
