// The log file writer: appends finished log lines to the application log on its own serial queue.
#pragma once

#include <optional>
#include <string>

#include "util/SerialQueue.h"

namespace velotrine {

class AppLog {
public:
    // The process's writer, at the log file's usual place; created on first use, never destroyed.
    static AppLog& shared();
    // A writer of the file at `path` (tests use their own).
    explicit AppLog(std::string path);

    // Appends `line` (which carries its own line feed) to the file, later, on the queue.
    void write(std::string line);
    // Waits until every line written so far has reached the file (or been dropped).
    void flush();

    // Files larger than this at the first opening are started afresh.
    static constexpr long long sizeLimit = 2'000'000;

private:
    void open();

    std::string path_;
    SerialQueue queue_{"velotrine.log"};
    // Touched only on queue_: not yet opened, opened, or failed to open (then -1 for good).
    std::optional<int> handle_;
};

} // namespace velotrine
