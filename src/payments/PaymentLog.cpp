// The approvals log holds payees and account numbers: the file is private to the owner, and each
// entry is one write of one whole line, so lines never interleave or break.
#include "payments/PaymentLog.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "log/Log.h"
#include "platform/paths/Paths.h"
#include "platform/system/Environment.h"
#include "util/Files.h"
#include "util/JsonWriter.h"
#include "util/SerialQueue.h"
#include "util/TimeText.h"

namespace velotrine::PaymentLog {

namespace {

// Never destroyed, since a decision may be recorded from any thread up to the end; on exit it writes
// what it still holds before the rest of the program is torn down, so no decision is lost.
SerialQueue& queue() {
    static auto* queue = [] {
        auto* made = new SerialQueue("velotrine.approvals");
        std::atexit(flush);
        return made;
    }();
    return *queue;
}

std::string utcStamp(std::chrono::system_clock::time_point at) {
    return TimeText::format(at, "%Y-%m-%dT%H:%M:%SZ", TimeText::Zone::utc);
}

void append(const std::string& path, const std::string& line) {
    std::filesystem::path file(path);
    if (file.has_parent_path()) Files::makeFolders(file.parent_path().string());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ssize_t written;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    ::close(fd);
}

} // namespace

std::string url() {
    if (auto path = Environment::text("VELOTRINE_APPROVALS_LOG")) return *path;
    return Paths::current().approvalsLog();
}

std::optional<std::string> entry(const std::string& event, const std::string& detail,
                                 const std::optional<std::string>& why, std::chrono::system_clock::time_point at) {
    Json object{{"at", utcStamp(at)}, {"event", event}, {"detail", detail}};
    if (why) object["why"] = *why;
    return JsonWriter::write(object);
}

void record(const std::string& event, const std::string& detail, const std::optional<std::string>& why) {
    log("payment " + event + ": " + detail + (why ? " (" + *why + ")" : ""));
    auto line = entry(event, detail, why, std::chrono::system_clock::now());
    if (!line) return;
    queue().post([line = *line + "\n"] { append(url(), line); });
}

void flush() {
    queue().sync([] {});
}

} // namespace velotrine::PaymentLog
