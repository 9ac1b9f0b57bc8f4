// The log line: standard error first, so a line reaches the terminal even when the file fails.
#include "log/Log.h"

#include <ctime>

#include <unistd.h>

#include "log/AppLog.h"
#include "util/Files.h"
#include "util/TimeText.h"

namespace velotrine {

std::string logTimestamp(std::time_t moment) {
    return TimeText::format(std::chrono::system_clock::from_time_t(moment), "%Y-%m-%dT%H:%M:%S", TimeText::Zone::local);
}

void log(std::string_view message) {
    std::string line;
    line.reserve(message.size() + 24);
    line += '[';
    line += logTimestamp(std::time(nullptr));
    line += "] ";
    line += message;
    line += '\n';
    Files::writeAll(STDERR_FILENO, line);
    AppLog::shared().write(std::move(line));
}

} // namespace velotrine
