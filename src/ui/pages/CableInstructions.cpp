#include "ui/pages/CableInstructions.h"

#include <QVBoxLayout>

#include "ui/components/Card.h"
#include "ui/components/CheckRow.h"
#include "ui/components/FixButton.h"
#include "ui/components/NumberedLine.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

CableInstructions::CableInstructions(AppState& state, QWidget* parent)
    : QWidget(parent),
      screenAccess_(PageParts::checkRow({})),
      phone_(PageParts::checkRow({})),
      fix_(new FixButton(state, Fix::allowCamera, QString())) {
    QVBoxLayout* column = PageParts::column(this, InstructionsRow::lineSpacing);
    column->addWidget(new NumberedLine(
        1, StyledText::markup(QStringLiteral("Plug your iPhone into this Mac with a cable that carries data (some charging cables don't)."))));
    column->addWidget(new NumberedLine(
        2, StyledText::markup(QStringLiteral("Unlock it. If it asks **Trust This Computer?**, tap **Trust** and enter your passcode."))));
    column->addWidget(new NumberedLine(
        3, StyledText::markup(QStringLiteral(
               "Allow screen access below. macOS calls it \u201CCamera\u201D. It's the same switch QuickTime uses to show an iPhone."))));
    column->addSpacing(cardTopMargin);
    column->addWidget(new Card(PageParts::rows({screenAccess_, phone_}, rowSpacing)));
    column->addWidget(fix_, 0, Qt::AlignLeft);
}

void CableInstructions::display(const ScreenModel::Cable& cable) {
    PageParts::show(*screenAccess_, cable.screenAccess);
    PageParts::show(*phone_, cable.phone);
    PageParts::show(*fix_, cable.fix);
}

} // namespace velotrine
