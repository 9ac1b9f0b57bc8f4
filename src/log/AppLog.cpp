// The log file is opened once, at the first write; every file error is silent by design.
#include "log/AppLog.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths/Paths.h"
#include "util/Files.h"

namespace velotrine {

AppLog& AppLog::shared() {
    static auto* log = new AppLog(Paths::current().logFile());
    return *log;
}

AppLog::AppLog(std::string path) : path_(std::move(path)) {}

void AppLog::write(std::string line) {
    queue_.post([this, line = std::move(line)] {
        if (!handle_) open();
        // A failed write loses this line only; the next one is tried afresh.
        if (*handle_ >= 0) Files::writeAll(*handle_, line);
    });
}

void AppLog::flush() {
    queue_.sync([] {});
}

void AppLog::open() {
    std::filesystem::path file(path_);
    Files::makeFolders(file.parent_path().string());
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0 && info.st_size > sizeLimit) ::unlink(path_.c_str());
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    handle_ = fd;
}

} // namespace velotrine
