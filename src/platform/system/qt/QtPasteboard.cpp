// QClipboard's own setText replaces whatever the clipboard held, in every format.
#include "platform/system/qt/QtPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace velotrine {

void QtPasteboard::setText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

std::string QtPasteboard::text() const { return QGuiApplication::clipboard()->text().toStdString(); }

} // namespace velotrine
