// The Mac's name comes from the system: it goes into the third line in bold, as plain text.
#include "ui/pages/AirPlayInstructions.h"

#include <QVBoxLayout>

#include "ui/design/ButtonStyles.h"
#include "ui/components/Card.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/NumberedLine.h"
#include "ui/components/StyledButton.h"
#include "ui/pages/ButtonFlow.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

namespace {
StyledText mirroringText(const std::string& macName) {
    return StyledText::plain(QStringLiteral("On the iPhone: ")) +
           StyledText::bold(QStringLiteral("Control Center \u203A Screen Mirroring \u203A ") + PageParts::text(macName)) +
           StyledText::plain(QStringLiteral(". Same Wi\u2011Fi on both."));
}
} // namespace

AirPlayInstructions::AirPlayInstructions(AppState& state, std::function<void(double seconds)> relaunch, QWidget* parent)
    : QWidget(parent),
      mirroringLine_(new NumberedLine(3, mirroringText(state.macName()))),
      receiver_(PageParts::checkRow({})),
      recording_(PageParts::checkRow({})),
      mirroring_(PageParts::checkRow({})),
      receiverSettings_(new FixButton(state, Fix::airplaySettings, QStringLiteral("AirPlay Settings"), false)),
      allowRecording_(new FixButton(state, Fix::allowScreenRecording, QStringLiteral("Allow Screen Recording"))),
      reopen_(new StyledButton(QStringLiteral("Reopen Velotrine"), SecondaryButton{})),
      buttons_(new ButtonFlow(buttonSpacing)) {
    QVBoxLayout* column = PageParts::column(this, InstructionsRow::lineSpacing);
    column->addWidget(new NumberedLine(
        1, StyledText::markup(QStringLiteral("Turn on **AirPlay Receiver** (System Settings \u203A General \u203A AirDrop & Handoff)."))));
    column->addWidget(new NumberedLine(
        2, StyledText::markup(QStringLiteral("Allow **Screen Recording** for Velotrine. It only reads the mirroring window."))));
    column->addWidget(mirroringLine_);
    column->addSpacing(cardTopMargin);
    column->addWidget(new Card(PageParts::rows({receiver_, recording_, mirroring_}, rowSpacing)));
    buttons_->add(receiverSettings_);
    buttons_->add(allowRecording_);
    buttons_->add(reopen_);
    column->addWidget(buttons_);
    connect(reopen_, &QAbstractButton::clicked, this, [relaunch = std::move(relaunch)] { relaunch(relaunchDelay); });
}

void AirPlayInstructions::display(const ScreenModel::AirPlay& airplay, const std::string& macName) {
    mirroringLine_->setText(mirroringText(macName));
    PageParts::show(*receiver_, airplay.receiver);
    PageParts::show(*recording_, airplay.recording);
    PageParts::show(*mirroring_, airplay.mirroring);
    buttons_->setShown(receiverSettings_, airplay.receiverSettings);
    buttons_->setShown(allowRecording_, airplay.allowRecording);
    buttons_->setShown(reopen_, airplay.allowRecording);
    buttons_->setVisible(airplay.receiverSettings || airplay.allowRecording);
}

} // namespace velotrine
