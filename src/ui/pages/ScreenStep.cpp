// Both ways' instructions are made once; the choice shows one and hides the other.
#include "ui/pages/ScreenStep.h"

#include <QHBoxLayout>

#include "connect/Installer.h"
#include "ui/components/StepHeader.h"
#include "ui/illustrations/MirroringIllustration.h"
#include "ui/illustrations/TrustIllustration.h"
#include "ui/pages/AirPlayInstructions.h"
#include "ui/pages/CableInstructions.h"
#include "ui/pages/ChoiceCard.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/ScreenModel.h"

namespace velotrine {

ScreenStep::ScreenStep(AppState& state, QWidget* parent)
    : ScreenStep(state, [](double seconds) { Installer::relaunch(seconds); }, parent) {}

ScreenStep::ScreenStep(AppState& state, std::function<void(double seconds)> relaunch, QWidget* parent)
    : Page(state, parent),
      cableCard_(new ChoiceCard("cable.connector", QStringLiteral("With a cable"), QStringLiteral("Sharpest and fastest"))),
      airplayCard_(new ChoiceCard("rectangle.on.rectangle", QStringLiteral("No cable (AirPlay)"),
                                  QStringLiteral("Over Wi\u2011Fi, with Screen Mirroring"))),
      cable_(new CableInstructions(state)),
      airplay_(new AirPlayInstructions(state, std::move(relaunch))),
      trust_(new TrustIllustration()),
      mirroring_(new MirroringIllustration(QString::fromStdString(state.macName()))) {
    column()->addWidget(new StepHeader(QStringLiteral("Step 2 of 6"), QStringLiteral("Show the iPhone's screen"),
                                       QStringLiteral("Your AI needs to see what's on the phone. Pick how.")));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(cardSpacing);
    cards->addWidget(cableCard_, 1, Qt::AlignVCenter);
    cards->addWidget(airplayCard_, 1, Qt::AlignVCenter);
    column()->addLayout(cards);
    column()->addSpacing(cardsBottomMargin);
    auto* ways = new QWidget();
    QVBoxLayout* waysColumn = PageParts::column(ways, 0);
    waysColumn->addWidget(cable_);
    waysColumn->addWidget(airplay_);
    row_ = new InstructionsRow(ways);
    row_->illustration().add(trust_);
    row_->illustration().add(mirroring_);
    column()->addWidget(row_);
    connect(cableCard_, &QAbstractButton::clicked, this, [&state] { state.linkChoice = AppState::Link::cable; });
    connect(airplayCard_, &QAbstractButton::clicked, this, [&state] { state.linkChoice = AppState::Link::airplay; });
    follow();
}

void ScreenStep::refresh() {
    const ScreenModel model = ScreenModel::of(state());
    const bool cable = model.choice == AppState::Link::cable;
    cableCard_->setSelected(cable);
    airplayCard_->setSelected(!cable);
    cable_->setVisible(cable);
    airplay_->setVisible(!cable);
    trust_->setVisible(cable);
    mirroring_->setVisible(!cable);
    if (mirroring_->macName() != PageParts::text(model.macName)) mirroring_->setMacName(PageParts::text(model.macName));
    cable_->display(model.cable);
    airplay_->display(model.airplay, model.macName);
}

} // namespace velotrine
