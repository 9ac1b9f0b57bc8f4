// What tells one version of a file from another: its identity, size and times, read with one stat.
#pragma once

#include <string>

#include <sys/types.h>

namespace velotrine {

// A rename over the file, a rewrite in place or its removal changes the stamp, so a reader that
// keeps what it read with the stamp knows, with one stat, whether to read the file again.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0; // nanoseconds
    long long changed = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;

    // The file's stamp now; a file that cannot be looked at stamps as absent.
    static FileStamp of(const std::string& path);
};

} // namespace velotrine
