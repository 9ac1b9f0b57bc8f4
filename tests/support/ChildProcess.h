// A helper program a test starts, talks to line by line over its standard input and output, and ends.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velotrine::testing {

class ChildProcess {
public:
    // Starts `arguments[0]` (a path) with the arguments and the current environment; standard error is kept.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ~ChildProcess(); // ends the program (SIGTERM) and waits for it
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void writeLine(const std::string& line);
    // The next line without its line feed; nothing when the program ends or stays silent until `patience` runs out.
    std::optional<std::string> readLine(std::chrono::seconds patience = std::chrono::seconds(20));

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};

} // namespace velotrine::testing
