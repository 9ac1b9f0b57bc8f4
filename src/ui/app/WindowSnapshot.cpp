#include "ui/app/WindowSnapshot.h"

#include <fmt/format.h>

#include <QImage>
#include <QString>

namespace velotrine::WindowSnapshot {

namespace {

std::string number(double value) {
    std::string text = fmt::format("{}", value);
    if (text.find_first_of(".eE") == std::string::npos && text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text;
}

} // namespace

void write(const QWidget* content, const std::filesystem::path& file) {
    if (!content || content->size().isEmpty()) return;
    const double ratio = content->devicePixelRatioF();
    QImage bitmap(content->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) return;
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::white);
    const_cast<QWidget*>(content)->render(&bitmap);
    bitmap.save(QString::fromStdString(file.string()), "PNG");
}

std::string rectText(const QRectF& rect) {
    return "(" + number(rect.x()) + ", " + number(rect.y()) + ", " + number(rect.width()) + ", " + number(rect.height()) + ")";
}

} // namespace velotrine::WindowSnapshot
