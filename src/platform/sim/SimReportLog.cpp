// Writing the simulated phones' report lines.
#include "platform/sim/SimReportLog.h"

#include <fmt/format.h>

#include "log/Log.h"
#include "platform/system/Environment.h"

namespace velotrine {

namespace {

std::string line(const std::string& phone, ReportID id, std::span<const std::uint8_t> report) {
    std::string text = phone + " " + std::to_string(rawValue(id));
    for (std::uint8_t byte : report) text += fmt::format(" {:02X}", byte);
    return text + "\n";
}

} // namespace

SimReportLog::SimReportLog(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    if (!file_) log("simulated phones: can't append their reports to " + path);
}

SimReportLog::~SimReportLog() {
    if (file_) std::fclose(file_);
}

SimReportLog* SimReportLog::shared() {
    static SimReportLog* const reports = []() -> SimReportLog* {
        const auto path = Environment::text("VELOTRINE_SIM_REPORTS");
        if (!path || path->empty()) return nullptr;
        return new SimReportLog(*path);
    }();
    return reports;
}

void SimReportLog::record(const std::string& phone, ReportID id, std::span<const std::uint8_t> report) {
    const std::string text = line(phone, id, report);
    std::lock_guard guard(mutex_);
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

} // namespace velotrine
