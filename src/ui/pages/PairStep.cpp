// The advertised name and the Mac's name come from the engine and the system: they are shown as
// plain text, the advertised one in bold.
#include "ui/pages/PairStep.h"

#include "ui/components/Card.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/Hint.h"
#include "ui/components/NumberedLine.h"
#include "ui/components/StepHeader.h"
#include "ui/illustrations/BluetoothIllustration.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/PairingModel.h"

namespace velotrine {

namespace {

StyledText nameText(const std::string& advertisedName) {
    return StyledText::markup(QStringLiteral("Under **Other Devices**, tap ")) + StyledText::bold(PageParts::text(advertisedName)) +
           StyledText::plain(QStringLiteral("."));
}

QString hintText(const std::string& macName) {
    return QStringLiteral("Once paired, it may be listed under My Devices with this Mac's name, \u201C") + PageParts::text(macName) +
           QStringLiteral("\u201D. Listed there but Not Connected? Tap \u24D8 \u203A Forget This Device and pair again.");
}

} // namespace

PairStep::PairStep(AppState& state, QWidget* parent)
    : Page(state, parent),
      nameLine_(new NumberedLine(2, StyledText())),
      hint_(new Hint(QString())),
      connection_(PageParts::checkRow({})),
      matching_(PageParts::checkRow({})),
      matchAgain_(PageParts::fixButton(state, {Fix::reconnect, "Match again", false})),
      picture_(new BluetoothIllustration(PageParts::text(state.advertisedName()))) {
    column()->addWidget(new StepHeader(QStringLiteral("Step 3 of 6"), QStringLiteral("Pair your iPhone"),
                                       QStringLiteral("Now introduce the phone to its new keyboard and mouse. You only do this once.")));
    auto* instructions = new QWidget();
    QVBoxLayout* lines = PageParts::column(instructions, InstructionsRow::lineSpacing);
    lines->addWidget(new NumberedLine(1, StyledText::markup(QStringLiteral("On your iPhone, open **Settings \u203A Bluetooth**."))));
    lines->addWidget(nameLine_);
    lines->addWidget(new NumberedLine(3, StyledText::markup(QStringLiteral("Tap **Pair**. If this Mac asks too, click **Connect**."))));
    lines->addSpacing(hintTopMargin);
    lines->addWidget(hint_);
    lines->addSpacing(cardTopMargin);
    lines->addWidget(new Card(PageParts::rows({connection_, matching_}, rowSpacing)));
    lines->addWidget(matchAgain_, 0, Qt::AlignLeft);
    row_ = new InstructionsRow(instructions);
    row_->illustration().add(picture_);
    column()->addWidget(row_);
    follow();
}

void PairStep::refresh() {
    const PairingModel model = PairingModel::of(state());
    nameLine_->setText(nameText(model.advertisedName));
    hint_->setText(hintText(model.macName));
    if (picture_->name() != PageParts::text(model.advertisedName)) picture_->setName(PageParts::text(model.advertisedName));
    PageParts::show(*connection_, model.connection);
    matching_->setVisible(model.matching.has_value());
    if (model.matching) PageParts::show(*matching_, *model.matching);
    matchAgain_->setVisible(model.matchAgain);
}

} // namespace velotrine
