// Starting, asking and stopping the built program.
#include "app/RunningProgram.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/image/ImageCodec.h"
#include "support/LoopbackClient.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine::testing {

Ports::Ports() : engine(freePort()), airplay(freePort()) {
    while (airplay == engine) airplay = freePort();
}

RunningProgram::RunningProgram(std::vector<std::string> environment, Ports ports, const HomeFiles& files)
    : ports_(ports), paths_(pathsFor(environment)), program_({programPath()}, withPortsAndHome(std::move(environment), files)) {}

RunningProgram::~RunningProgram() { stop(); }

std::string RunningProgram::request(const std::string& text) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (auto answer = testing::exchange(ports_.engine, text)) return *answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

std::string RunningProgram::post(const std::string& path, const std::string& body) {
    return request("POST " + path + " HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

Json RunningProgram::status() { return Json::parse(bodyOf(request("GET /status HTTP/1.1\r\n\r\n")), nullptr, false); }

std::optional<Image> RunningProgram::screenshot() {
    return ImageCodec::decode(bodyOf(request("GET /screenshot?format=png HTTP/1.1\r\n\r\n")));
}

int RunningProgram::stop() {
    program_.terminate();
    return program_.waitForExit();
}

std::string RunningProgram::logOnceItHolds(const std::string& text) const {
    std::string log;
    for (int attempt = 0; attempt < 400 && log.find(text) == std::string::npos; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = Files::read(paths_.logFile()).value_or("");
    }
    return log;
}

std::string RunningProgram::reportsFile() const { return home_ / "reports.txt"; }

namespace {

std::vector<std::string> linesOf(const std::string& file) {
    std::istringstream text(Files::read(file).value_or(""));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::string> RunningProgram::reports() const { return linesOf(reportsFile()); }

std::string RunningProgram::approvalsFile() const { return paths_.approvalsLog(); }

std::vector<std::string> RunningProgram::approvals() const { return linesOf(approvalsFile()); }

std::vector<std::string> RunningProgram::reportsOnceTheyEndWith(const std::string& line) const {
    std::vector<std::string> lines = reports();
    for (int attempt = 0; attempt < 400 && (lines.empty() || lines.back() != line); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines = reports();
    }
    return lines;
}

Paths RunningProgram::pathsFor(const std::vector<std::string>& environment) const {
    const Paths paths = Paths::underHome(home_.path());
    const bool simulating = std::find(environment.begin(), environment.end(), simulated) != environment.end();
    return simulating ? paths.simulated() : paths;
}

std::vector<std::string> RunningProgram::withPortsAndHome(std::vector<std::string> environment, const HomeFiles& files) const {
    for (const auto& [path, contents] : files) {
        Files::makeFolders(std::filesystem::path(home_ / path).parent_path());
        EXPECT_EQ(Files::writeAtomically(home_ / path, contents), std::nullopt) << path;
    }
    environment.push_back("VELOTRINE_ENGINE_PORT=" + std::to_string(ports_.engine));
    environment.push_back("VELOTRINE_AIRPLAY_PORT=" + std::to_string(ports_.airplay));
    environment.push_back("VELOTRINE_SIM_REPORTS=" + reportsFile());
    for (auto& entry : offscreenApp(home_.path())) environment.push_back(entry);
    return environment;
}

std::string header(const std::string& answer, const std::string& name) {
    const std::size_t at = answer.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 4;
    return answer.substr(start, answer.find("\r\n", start) - start);
}

std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

Json pairedStatus(RunningProgram& program, std::size_t phones) {
    Json status;
    for (int attempt = 0; attempt < 200; ++attempt) {
        status = program.status();
        std::size_t paired = 0;
        if (status.is_object())
            for (const auto& device : status["devices"]) paired += device["bluetooth"] == true ? 1 : 0;
        if (paired == phones && status["devices"].size() == phones) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

} // namespace velotrine::testing
