// Moments written as text (log stamps, backup names, ISO 8601 fields), in local time or UTC.
#pragma once

#include <chrono>
#include <string>

namespace velotrine::TimeText {

enum class Zone { local, utc };

// The moment, to the second, through a strftime pattern.
std::string format(std::chrono::system_clock::time_point moment, const char* pattern, Zone zone);

} // namespace velotrine::TimeText
