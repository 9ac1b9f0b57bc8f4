// The log line: standard error first, so a line reaches the terminal even when the file fails.
#include "engine/Log.h"

#include <ctime>

#include <unistd.h>

#include "engine/AppLog.h"
#include "util/Files.h"

namespace velotrine {

std::string logTimestamp(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, length);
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
