// Moments written as text (log stamps, backup names, ISO 8601 fields), in local time or UTC.
#pragma once

#include <chrono>
#include <string>

namespace velotrine::TimeText {

enum class Zone { local, utc };

// The moment, to the second, through a strftime pattern.
std::string format(std::chrono::system_clock::time_point moment, const char* pattern, Zone zone);

// The moment as it stands in the name of a kept copy of a file: UTC to the second, with "-" in
// place of ":", which some file systems and tools refuse (2026-12-17T10-55-30Z).
std::string fileNameStamp(std::chrono::system_clock::time_point moment);

} // namespace velotrine::TimeText
