// The shared parts of the AI-app connection.
#include "connect/AIConnect.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "engine/AppInfo.h"
#include "platform/system/Pasteboard.h"
#include "util/Files.h"
#include "util/JsonReader.h"
#include "util/Utf8.h"
#include "util/TimeText.h"

namespace velotrine::AIConnect {

namespace {

std::mutex overrideMutex;
std::optional<std::string> overrideFolder;

// Equality of texts as the owner reads them: "é" typed as one character or as "e" and an accent
// are the same path to a person and to the file system's normalising layers.
bool sameText(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (!Utf8::isValid(a) || !Utf8::isValid(b)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    icu::UnicodeString left = nfc->normalize(icu::UnicodeString::fromUTF8(a), status);
    icu::UnicodeString right = nfc->normalize(icu::UnicodeString::fromUTF8(b), status);
    return U_SUCCESS(status) && left == right;
}

std::string sentence(int error) { return std::string(std::strerror(error)) + "."; }

} // namespace

std::optional<std::string> homeOverride() {
    std::lock_guard lock(overrideMutex);
    return overrideFolder;
}

void setHomeOverride(std::optional<std::string> folder) {
    std::lock_guard lock(overrideMutex);
    overrideFolder = std::move(folder);
}

std::string home() { return paths().home(); }

Paths paths() { return Paths::forHome(homeOverride()); }

Link link(const std::optional<std::string>& command) {
    if (!command) return Link::missing();
    if (sameText(*command, AppInfo::cliPath())) return Link::current();
    return Link::other(*command);
}

std::optional<Json> readJSON(const std::string& path) {
    auto bytes = Files::read(path);
    if (!bytes) return std::nullopt;
    return JsonReader::object(*bytes);
}

std::string backupURL(const std::string& file, const Clock& clock) {
    return file + ".backup-" + TimeText::fileNameStamp(clock.wallNow());
}

Backup makeBackup(const std::string& file, const Clock& clock) {
    Backup backup{backupURL(file, clock), std::nullopt};
    struct stat info {};
    auto bytes = Files::read(file);
    if (!bytes || ::stat(file.c_str(), &info) != 0) {
        backup.error = "The settings file can't be read.";
        return backup;
    }
    // O_EXCL: an earlier backup of the same second is never overwritten, and a link planted at
    // the backup's name is not followed.
    int fd = ::open(backup.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        backup.error = errno == EEXIST ? "A backup named " + std::filesystem::path(backup.path).filename().string() +
                                             " already exists."
                                       : sentence(errno);
        return backup;
    }
    bool ok = ::fchmod(fd, info.st_mode & 07777) == 0 && Files::writeAll(fd, *bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(backup.path.c_str());
        backup.error = sentence(error);
    }
    return backup;
}

std::string backslashEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out;
}

void copy(const std::string& text) { Pasteboard::shared().setText(text); }

} // namespace velotrine::AIConnect
