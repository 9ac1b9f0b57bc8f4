// strftime on the calendar fields of one moment.
#include "util/TimeText.h"

#include <ctime>

namespace velotrine::TimeText {

std::string format(std::chrono::system_clock::time_point moment, const char* pattern, Zone zone) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm fields{};
    if (zone == Zone::utc) gmtime_r(&seconds, &fields);
    else localtime_r(&seconds, &fields);
    char text[64];
    std::size_t length = std::strftime(text, sizeof text, pattern, &fields);
    return std::string(text, length);
}

std::string fileNameStamp(std::chrono::system_clock::time_point moment) {
    return format(moment, "%Y-%m-%dT%H-%M-%SZ", Zone::utc);
}

} // namespace velotrine::TimeText
