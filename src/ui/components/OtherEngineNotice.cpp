// The other program's name comes from the engine that answers the port: it is shown as plain text.
#include "ui/components/OtherEngineNotice.h"

#include "app/Engine.h"
#include "connect/Installer.h"
#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

OtherEngineNotice::Actions OtherEngineNotice::Actions::standard() {
    return {[] { return Engine::quitOtherEngines(); }, [](double seconds) { Installer::relaunch(seconds); }};
}

OtherEngineNotice::OtherEngineNotice(AppState& state, Actions actions, QWidget* parent)
    : TintedBox({"info.circle", iconSize, Brand::ultramarine, backgroundOpacity, lineGap}, parent),
      state_(state),
      actions_(std::move(actions)),
      message_(new TextLabel(message(state.otherEngineName()), {Brand::sans(messageSize), Brand::ink})),
      button_(new StyledButton(QStringLiteral("Switch to Velotrine"), LinkButton{})),
      note_(new TextLabel(QString(), {Brand::sans(noteSize), Brand::muted})) {
    column()->addWidget(message_);
    column()->addWidget(button_, 0, Qt::AlignLeft);
    column()->addWidget(note_);
    note_->hide();
    stateWatch_ = state_.changed.connect([this] { message_->setText(message(state_.otherEngineName())); });
    connect(button_, &QAbstractButton::clicked, this, &OtherEngineNotice::switchToThisCopy);
}

OtherEngineNotice::~OtherEngineNotice() { state_.changed.disconnect(stateWatch_); }

QString OtherEngineNotice::message(const std::string& otherEngineName) {
    return QString::fromStdString(otherEngineName) +
           QStringLiteral(" is already running the iPhone connection on this Mac, so this copy is using it. Switch to this "
                          "copy to get its fixes.");
}

QString OtherEngineNotice::note(const std::vector<std::string>& quit) {
    if (quit.empty()) return QStringLiteral("Nothing to quit.");
    QStringList names;
    for (const std::string& name : quit) names << QString::fromStdString(name);
    return QStringLiteral("Quit ") + names.join(QStringLiteral(", ")) + QStringLiteral(". Reopening Velotrine\u2026");
}

std::optional<QString> OtherEngineNotice::shownNote() const {
    if (note_->isHidden()) return std::nullopt;
    return note_->text();
}

void OtherEngineNotice::switchToThisCopy() {
    std::vector<std::string> quit = actions_.quitOthers();
    note_->setText(note(quit));
    note_->show();
    if (!quit.empty()) actions_.relaunch(relaunchDelay);
}

} // namespace velotrine
