// One rendered picture saved as a PNG file, replacing any file of that name whole.
#pragma once

#include <optional>
#include <string>

#include <QImage>

namespace velotrine::PictureFile {

// Writes `picture` to `path`; the error text when it could not be encoded or written.
std::optional<std::string> write(const std::string& path, const QImage& picture);

} // namespace velotrine::PictureFile
