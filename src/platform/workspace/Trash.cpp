// The trash is two folders, files/ and info/; the info record is made first, with O_EXCL, so two
// trashed items never share a name.
#include "platform/workspace/Trash.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Files.h"
#include "util/PercentEncoding.h"
#include "util/TimeText.h"

namespace velotrine::Trash {

namespace {

namespace fs = std::filesystem;

std::string errorText(const std::string& what, int error) { return what + " (" + std::strerror(error) + ")"; }

std::string deletionDate(std::chrono::system_clock::time_point now) {
    return TimeText::format(now, "%Y-%m-%dT%H:%M:%S", TimeText::Zone::local);
}

dev_t deviceOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_dev : 0;
}

// The mount point that holds `path`: the last parent on the same device.
std::string topFolderOf(const std::string& path) {
    fs::path current = fs::path(path).parent_path();
    dev_t device = deviceOf(current);
    while (current.has_parent_path() && current != current.parent_path()) {
        fs::path parent = current.parent_path();
        if (deviceOf(parent) != device) break;
        current = parent;
    }
    return current.string();
}

bool makePrivateFolder(const std::string& folder) {
    std::error_code error;
    bool made = fs::create_directories(folder, error);
    if (made) ::chmod(folder.c_str(), 0700);
    return fs::is_directory(folder, error);
}

// Writes the info record of a name exclusively; false with errno set when it can't.
bool writeRecord(const std::string& infoPath, const std::string& record) {
    int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = Files::writeAll(fd, record);
    int error = errno;
    ::close(fd);
    if (!written) {
        ::unlink(infoPath.c_str());
        errno = error;
    }
    return written;
}

// Moves the item under the first free name ("name", "name.2", ...). Neither the record nor the
// item ever replaces one already there: the record is created exclusively and the rename refuses
// an existing target.
std::optional<std::string> moveInto(const std::string& trash, const std::string& path, const std::string& recordedPath,
                                    std::chrono::system_clock::time_point now, int& renameError) {
    if (!makePrivateFolder(trash + "/files") || !makePrivateFolder(trash + "/info")) {
        return errorText("can't make the trash folder " + trash, errno);
    }
    std::string record = "[Trash Info]\nPath=" + PercentEncoding::path(recordedPath) + "\nDeletionDate=" + deletionDate(now) + "\n";
    std::string name = fs::path(path).filename().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        std::string candidate = attempt == 1 ? name : name + "." + std::to_string(attempt);
        std::string infoPath = trash + "/info/" + candidate + ".trashinfo";
        if (!writeRecord(infoPath, record)) {
            if (errno == EEXIST) continue;
            return errorText("can't write to the trash " + trash, errno);
        }
        std::string filePath = trash + "/files/" + candidate;
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, filePath.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
        renameError = errno;
        ::unlink(infoPath.c_str());
        if (renameError != EEXIST) return errorText("can't move " + path + " to the trash", renameError);
    }
    return errorText("can't find a free name in the trash " + trash, EEXIST);
}

} // namespace

std::optional<std::string> moveToTrash(const std::string& path, const std::string& homeTrash,
                                       std::chrono::system_clock::time_point now) {
    std::error_code ignored;
    std::string absolute = fs::absolute(path, ignored).lexically_normal().string();
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    struct stat info {};
    if (::lstat(absolute.c_str(), &info) != 0) return errorText("can't find " + absolute, errno);

    int renameError = 0;
    auto error = moveInto(homeTrash, absolute, absolute, now, renameError);
    if (!error || renameError != EXDEV) return error;

    // Another file system: its own trash, whose records hold paths relative to its top folder.
    std::string top = topFolderOf(absolute);
    std::string trash = (top == "/" ? std::string() : top) + "/.Trash-" + std::to_string(::getuid());
    std::string relative = fs::path(absolute).lexically_relative(top).string();
    return moveInto(trash, absolute, relative, now, renameError);
}

} // namespace velotrine::Trash
