// The first button is the default and the answer to Escape: closing the box picks the careful choice.
#include "platform/system/qt/QtOwnerPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QThread>

namespace velotrine {

std::optional<int> QtOwnerPrompt::ask(const Question& question) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread() || question.buttons.empty()) return std::nullopt;
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(question.message));
    box.setInformativeText(QString::fromStdString(question.informative));
    std::vector<QPushButton*> buttons;
    for (const auto& label : question.buttons) {
        const auto role = buttons.empty() ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole;
        buttons.push_back(box.addButton(QString::fromStdString(label), role));
    }
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.front());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace velotrine
