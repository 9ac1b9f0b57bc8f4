// The page holds nothing of its own: it follows the app state and the shown test model, and
// changes its widgets in place as the test adds and updates lines.
#include "ui/pages/TryItStep.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/Card.h"
#include "ui/components/FixButton.h"
#include "ui/components/Hint.h"
#include "ui/components/StepHeader.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/CheckChoice.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/PhonePicture.h"
#include "ui/pages/TestLineRow.h"

namespace velotrine {

namespace {

using PageParts::text;

TextStyle summaryStyle(bool passed) {
    return passed ? TextStyle{Brand::sans(TryItStep::summarySize, QFont::DemiBold), Brand::green}
                  : TextStyle{Brand::sans(TryItStep::summarySize), Brand::ink};
}

} // namespace

TryItStep::TryItStep(AppState& state, PhoneTest& test, QWidget* parent)
    : Page(state, parent),
      test_(test),
      testButton_(new StyledButton(QString(), PrimaryButton{})),
      resume_(new FixButton(state, Fix::resume, QStringLiteral("Turn control back on"), false)),
      hint_(new Hint(QString())),
      linesCard_(nullptr),
      summary_(new TextLabel(QString(), summaryStyle(false))),
      choice_(new CheckChoice(QStringLiteral("Open Velotrine when I log in, so it's ready when my AI needs it"),
                              {Brand::sans(choiceSize), Brand::ink})),
      picture_(new PhonePicture()) {
    choiceRow_ = PageParts::belowMargin(choice_, choiceTopMargin);
    auto* linesContent = new QWidget();
    lines_ = PageParts::column(linesContent, 0);
    linesCard_ = new Card(linesContent);

    auto* left = new QVBoxLayout;
    left->setSpacing(partSpacing);
    left->addLayout(PageParts::buttonRow({testButton_, resume_}, buttonSpacing));
    left->addWidget(hint_);
    left->addWidget(linesCard_);
    left->addWidget(summary_);
    left->addWidget(choiceRow_);
    left->addStretch(1); // a taller picture leaves the column's parts together at its top

    auto* row = new QHBoxLayout;
    row->setSpacing(columnGap);
    row->addLayout(left, 1);
    row->addWidget(picture_, 0, Qt::AlignTop);

    column()->addWidget(new StepHeader(QStringLiteral("Step 6 of 6"), QStringLiteral("Try it"),
                                   QStringLiteral("A quick test on the iPhone: Velotrine presses Home, moves the pointer, "
                                                  "opens Settings by typing, and goes back Home. Nothing is changed.")));
    column()->addLayout(row);
    column()->addStretch(1); // room the window gives beyond the page stays under it

    connect(testButton_, &QAbstractButton::clicked, this, [this] { test_.run(this->state()); });
    connect(&choice_->box(), &QCheckBox::toggled, this, [this](bool on) {
        if (on != this->state().openAtLoginChoice()) this->state().openAtLoginChoice = on;
    });
    follow({&test_.changed, state.demoTest ? &state.demoTest->changed : nullptr});
}

void TryItStep::refresh() {
    model_ = TryItModel::of(state(), test_);
    if (testButton_->text() != text(model_.buttonLabel)) testButton_->setText(text(model_.buttonLabel));
    testButton_->setEnabled(model_.buttonEnabled);
    resume_->setVisible(model_.resumeShown);
    if (model_.hint && hint_->text() != text(*model_.hint)) hint_->setText(text(*model_.hint));
    hint_->setVisible(model_.hint.has_value());
    showLines(model_.lines);
    if (model_.summary) {
        if (summary_->text() != text(*model_.summary)) summary_->setText(text(*model_.summary));
        summary_->setStyle(summaryStyle(model_.passed));
    }
    summary_->setVisible(model_.summary.has_value());
    choiceRow_->setVisible(model_.passed);
    if (choice_->box().isChecked() != model_.openAtLogin) choice_->box().setChecked(model_.openAtLogin);
    picture_->setImage(model_.image);
    picture_->setVisible(static_cast<bool>(model_.image) && !model_.image->empty());
}

// Rows are kept by position, the lines' ids: a line that changes its mark keeps its row.
void TryItStep::showLines(const std::vector<PhoneTest::Line>& lines) {
    while (rows_.size() > lines.size()) {
        delete rows_.back();
        rows_.pop_back();
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < rows_.size()) {
            if (rows_[i]->line() != lines[i]) rows_[i]->set(lines[i]);
            continue;
        }
        rows_.push_back(new TestLineRow(lines[i]));
        lines_->addWidget(rows_.back());
    }
    linesCard_->setVisible(!lines.empty());
}

} // namespace velotrine
