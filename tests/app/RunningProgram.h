// The built program without arguments, serving the engine on ports of its own with a home of its own, stopped with SIGTERM at the end.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/paths/Paths.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "util/JsonWriter.h"

namespace velotrine::testing {

struct Ports {
    Ports();
    std::uint16_t engine;
    std::uint16_t airplay;
};

// Files by their path in the home folder, and what they hold.
using HomeFiles = std::map<std::string, std::string>;

class RunningProgram {
public:
    // `environment` holds "NAME=value" entries for the program; `files` are in its home before it
    // starts. Simulated phones record the reports they receive in reportsFile(), the payment guard
    // its decisions in approvalsFile().
    explicit RunningProgram(std::vector<std::string> environment, Ports ports = {}, const HomeFiles& files = {});
    ~RunningProgram();

    // The answer of one request, once the engine listens (it starts within a few seconds).
    std::string request(const std::string& text);
    std::string post(const std::string& path, const std::string& body);
    Json status();
    std::optional<Image> screenshot();
    int stop();
    // The program's log once it holds `text` (lines reach the file shortly after they are logged).
    std::string logOnceItHolds(const std::string& text) const;
    // The lines of the simulated phones' reports so far.
    std::vector<std::string> reports() const;
    // The same once the last line is `line` (a phone's reports arrive in the order they were sent).
    std::vector<std::string> reportsOnceTheyEndWith(const std::string& line) const;
    std::string reportsFile() const;
    // The lines of the approvals log so far.
    std::vector<std::string> approvals() const;
    std::string approvalsFile() const;
    const TemporaryFolder& home() const { return home_; }
    const Ports& ports() const { return ports_; }
    // Where the program keeps its files: under its home, in the simulation's folder when it runs
    // the simulated phone.
    const Paths& paths() const { return paths_; }

private:
    Paths pathsFor(const std::vector<std::string>& environment) const;
    std::vector<std::string> withPortsAndHome(std::vector<std::string> environment, const HomeFiles& files) const;

    TemporaryFolder home_;
    Ports ports_;
    Paths paths_;
    ChildProcess program_;
};

// The value of a header of a whole HTTP answer, or the empty text.
std::string header(const std::string& answer, const std::string& name);
// The first line of a whole HTTP answer ("HTTP/1.1 200 OK").
std::string statusLine(const std::string& answer);

// The status once every simulated phone is paired (the program's own pass runs 1.5 s after the hosts connect).
Json pairedStatus(RunningProgram& program, std::size_t phones);

inline const std::string simulated = "VELOTRINE_PLATFORM=sim";

} // namespace velotrine::testing
