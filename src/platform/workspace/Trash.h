// The freedesktop.org Trash: files moved there can be put back from any file manager.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velotrine::Trash {

// Moves `path` (a file or a whole folder) into the home trash at `homeTrash` when both lie on one
// file system, else into the trash of the path's own file system ($topdir/.Trash-$uid). A
// .trashinfo record beside it keeps the original path and the deletion time. Returns the error
// text, or nothing.
std::optional<std::string> moveToTrash(const std::string& path, const std::string& homeTrash,
                                       std::chrono::system_clock::time_point now);

} // namespace velotrine::Trash
