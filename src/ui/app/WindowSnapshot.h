// Pictures of a live window for the snapshot capture: the window's content drawn into a bitmap at
// the window's pixel ratio and written as PNG.
#pragma once

#include <filesystem>
#include <string>

#include <QRectF>
#include <QWidget>

namespace velotrine::WindowSnapshot {

// Writes `content` (nothing when it is missing) as a PNG file; any failure only leaves the
// picture out.
void write(const QWidget* content, const std::filesystem::path& file);

// "(x, y, width, height)", every number with at least one digit after the point.
std::string rectText(const QRectF& rect);

} // namespace velotrine::WindowSnapshot
