// The file VELOTRINE_SIM_REPORTS names: one line per HID report a simulated phone receives, for tests that judge what reached the phone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>

#include "engine/ReportID.h"

namespace velotrine {

class SimReportLog {
public:
    // Appends to `path`; a file that cannot be opened records nothing, and says so once in the log.
    explicit SimReportLog(const std::string& path);
    ~SimReportLog();
    SimReportLog(const SimReportLog&) = delete;
    SimReportLog& operator=(const SimReportLog&) = delete;

    // The log VELOTRINE_SIM_REPORTS names, opened on first use; nothing when it is unset or empty.
    static SimReportLog* shared();

    // "SIM-IPHONE-1 2 01 47 21 47 59": the phone, the report ID in decimal, the bytes in hexadecimal.
    // Each line is written whole and flushed at once, so that a reader sees every report as it
    // arrives and lines of several phones never mix.
    void record(const std::string& phone, ReportID id, std::span<const std::uint8_t> report);

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

} // namespace velotrine
