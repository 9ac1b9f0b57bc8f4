// Telling apart the ways a path gives no picture, after the picture could not be loaded.
#include "capture/ImageFile.h"

#include <cctype>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Fail.h"
#include "platform/image/ImageCodec.h"
#include "util/Files.h"

namespace velotrine {

namespace {

std::string systemReason(int error) {
    std::string reason = std::generic_category().message(error);
    if (!reason.empty()) reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
    return reason;
}

std::string whyNoImage(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? "no such file" : systemReason(errno);
    }
    if (S_ISDIR(info.st_mode)) return "a folder, not an image";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    ::close(fd);
    return "not a PNG or JPEG image";
}

} // namespace

Image loadImageOrFail(const std::string& path) { return decodeImageOrFail(path, Files::read(path)); }

Image decodeImageOrFail(const std::string& path, const std::optional<std::string>& bytes) {
    std::optional<Image> image = bytes ? ImageCodec::decode(*bytes) : std::nullopt;
    if (!image) fail("cannot read " + path + ": " + whyNoImage(path));
    return std::move(*image);
}

} // namespace velotrine
