// File helpers: whole-file reads, atomic writes of files that others read, and moving files aside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace velotrine::Files {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::string& path);

// Replaces the file at `path` with `contents` so that a reader sees the old file or the whole
// new one, never a part: a temporary file in the same folder, flushed to disk, renamed over it.
// A symbolic link is followed and its target replaced, the link kept. The new file keeps the old
// one's mode; a new file gets `newFileMode` (masked by the umask unless `exactMode` is set).
// Returns the error text, or nothing on success.
struct WriteOptions {
    mode_t newFileMode = 0644;
    bool exactMode = false; // apply newFileMode to existing files too (files holding secrets)
};
std::optional<std::string> writeAtomically(const std::string& path, std::string_view contents,
                                           WriteOptions options = {});

// Moves the file at `path` to a name of its own in the same folder: its name + "." + `label` + "-"
// + the time (TimeText::fileNameStamp), then "-2", "-3" … while that is taken. Never replaces a
// file. The new path, or the error text.
struct MovedAside {
    std::string path;
    std::optional<std::string> error;
};
MovedAside moveAside(const std::string& path, const std::string& label);

// Writes every byte to the descriptor, going on after interruptions; false on an error.
bool writeAll(int fd, std::string_view data);

// Creates the folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& path);

bool exists(const std::string& path);

// A regular file (after following links) that this process may execute.
bool isExecutableFile(const std::string& path);

} // namespace velotrine::Files
