// The program's log: one time-stamped line to standard error and to the log file.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace velotrine {

// Writes "[yyyy-MM-ddTHH:mm:ss] " + message + "\n" (local time) to standard error at once and
// hands the same line to the log file. Callable from any thread; never fails.
void log(std::string_view message);

// The time stamp of a log line for the given moment, in the local time zone.
std::string logTimestamp(std::time_t moment);

} // namespace velotrine
