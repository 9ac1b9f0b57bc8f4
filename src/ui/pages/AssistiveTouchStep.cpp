// "Check for me" starts the state's pointer check and returns at once; the check's progress and
// result come back through the state.
#include "ui/pages/AssistiveTouchStep.h"

#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/Card.h"
#include "ui/components/CheckRow.h"
#include "ui/components/Hint.h"
#include "ui/components/NumberedLine.h"
#include "ui/components/StepHeader.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "ui/illustrations/AssistiveTouchIllustration.h"
#include "ui/pages/AssistiveTouchModel.h"
#include "ui/pages/IllustrationFrame.h"
#include "ui/pages/InstructionsRow.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/TintPanel.h"

namespace velotrine {

namespace {

QWidget* goodToKnow() {
    auto* panel = new TintPanel();
    auto* column = new QVBoxLayout(panel);
    const int padding = AssistiveTouchStep::tipsPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(AssistiveTouchStep::tipsSpacing);
    column->addWidget(new TextLabel(QStringLiteral("Good to know"), {Brand::sans(AssistiveTouchStep::tipsTitleSize, QFont::DemiBold), Brand::ink}));
    column->addWidget(new Hint(QStringLiteral(
        "The floating button can fade into the background: AssistiveTouch \u203A Idle Opacity. For steady typing, set Settings \u203A "
        "General \u203A Keyboard \u203A Hardware Keyboard to U.S. and turn Auto\u2011Correction off. Auto\u2011Lock \u203A Never keeps the "
        "phone awake while your AI works.")));
    return panel;
}

} // namespace

AssistiveTouchStep::AssistiveTouchStep(AppState& state, QWidget* parent)
    : Page(state, parent),
      status_(PageParts::checkRow({})),
      check_(new StyledButton(QStringLiteral("Check for me"), PrimaryButton{})),
      itsOn_(new StyledButton(QStringLiteral("It's on"), SecondaryButton{})),
      itsOff_(new StyledButton(QStringLiteral("It's off"), LinkButton{})),
      tips_(goodToKnow()),
      picture_(new AssistiveTouchIllustration()) {
    column()->addWidget(new StepHeader(QStringLiteral("Step 4 of 6"), QStringLiteral("Turn on AssistiveTouch"),
                                       QStringLiteral("An iPhone only shows a pointer for a mouse when AssistiveTouch is on. Without it, "
                                                      "your AI can type but can't tap.")));
    auto* instructions = new QWidget();
    QVBoxLayout* lines = PageParts::column(instructions, InstructionsRow::lineSpacing);
    lines->addWidget(
        new NumberedLine(1, StyledText::markup(QStringLiteral("On your iPhone, open **Settings \u203A Accessibility \u203A Touch**."))));
    lines->addWidget(new NumberedLine(2, StyledText::markup(QStringLiteral("Tap **AssistiveTouch** and switch it **on**."))));
    lines->addWidget(new NumberedLine(3, StyledText::markup(QStringLiteral("A small round pointer and a floating button appear."))));
    lines->addSpacing(cardTopMargin);
    auto* finding = new QWidget();
    QVBoxLayout* findingColumn = PageParts::column(finding, cardSpacing);
    findingColumn->addWidget(status_);
    findingColumn->addLayout(PageParts::buttonRow({check_, itsOn_, itsOff_}, buttonSpacing));
    lines->addWidget(new Card(finding));
    lines->addWidget(tips_);
    row_ = new InstructionsRow(instructions);
    row_->illustration().add(picture_);
    column()->addWidget(row_);
    connect(check_, &QAbstractButton::clicked, this, [&state] { state.checkAssistiveTouch(); });
    connect(itsOn_, &QAbstractButton::clicked, this, [&state] { state.assistiveTouchOn = true; });
    connect(itsOff_, &QAbstractButton::clicked, this, [&state] { state.assistiveTouchOn = false; });
    follow();
}

void AssistiveTouchStep::refresh() {
    using Answer = AssistiveTouchModel::Answer;
    const AssistiveTouchModel model = AssistiveTouchModel::of(state());
    PageParts::show(*status_, model.status);
    check_->setVisible(model.check.has_value());
    if (model.check) PageParts::show(*check_, PageParts::text(model.check->label), primaryOrSecondary(model.check->primary), model.check->enabled);
    itsOn_->setVisible(model.answer == Answer::itsOn);
    itsOff_->setVisible(model.answer == Answer::itsOff);
}

} // namespace velotrine
