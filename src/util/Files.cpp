// Atomic writes with POSIX calls: the rename is what makes the new file appear whole.
#include "util/Files.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Numbers.h"
#include "util/TimeText.h"

namespace velotrine::Files {

namespace {

std::string errorText(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Where a write to `path` must really go: the final target of a chain of symbolic links.
std::string resolveLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[PATH_MAX];
        ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0) return current;
        std::filesystem::path next(std::string(target, static_cast<std::size_t>(length)));
        if (next.is_relative()) next = std::filesystem::path(current).parent_path() / next;
        current = next.lexically_normal().string();
    }
    return current;
}

// The process's file mode mask, read without setting it. umask() reports the mask only by
// replacing it, and for that moment every file or folder another thread creates would get the
// wrong mode. When the kernel doesn't say, the narrowest mask stands in.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) != 0) continue;
        std::string_view digits = Numbers::trimBlanks(std::string_view(line).substr(6));
        unsigned mask = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), mask, 8);
        if (error == std::errc() && end == digits.data() + digits.size() && mask <= 0777) return static_cast<mode_t>(mask);
        break;
    }
    return 077;
}

// Names a file set aside within one second may take before moving it is given up.
constexpr int namesTriedAside = 100;

// Gives the file at `from` the name `to`, failing with EEXIST rather than replacing a file there.
// Returns 0 or the errno value.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without an exclusive rename: a new link fails just as well on a taken name.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) return errno;
    return 0;
}

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> read(const std::string& path) {
    // A folder opens as a stream and reads as nothing: it must not pass for an empty file.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

std::optional<std::string> writeAtomically(const std::string& path, std::string_view contents, WriteOptions options) {
    std::string target = resolveLinks(path);
    std::filesystem::path targetPath(target);
    std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");

    mode_t mode = options.newFileMode;
    bool exact = options.exactMode;
    struct stat existing {};
    if (!options.exactMode && ::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
        exact = true;
    }
    if (!exact) mode &= ~currentUmask();

    std::string temporary = folder + "/." + targetPath.filename().string() + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errorText("can't create a temporary file in " + folder, errno);
    auto fail = [&](const std::string& what) {
        int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return errorText(what, error);
    };
    if (::fchmod(fd, mode) != 0) return fail("can't set the mode of " + temporary);
    if (!writeAll(fd, contents)) return fail("can't write " + temporary);
    if (::fsync(fd) != 0) return fail("can't flush " + temporary);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return errorText("can't close " + temporary, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return errorText("can't replace " + target, error);
    }
    syncFolder(folder);
    return std::nullopt;
}

MovedAside moveAside(const std::string& path, const std::string& label) {
    const std::string stem = path + "." + label + "-" + TimeText::fileNameStamp(std::chrono::system_clock::now());
    for (int attempt = 1;; ++attempt) {
        std::string aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        int error = renameWithoutReplacing(path, aside);
        if (error == 0) return {aside, std::nullopt};
        if (error != EEXIST || attempt == namesTriedAside) return {aside, errorText("can't move " + path + " aside", error)};
    }
}

bool makeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace velotrine::Files
