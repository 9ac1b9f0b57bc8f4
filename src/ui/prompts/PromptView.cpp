// A question is answered yes only by a pointer click: a keystroke meant for another window, or
// sent to the desktop by another program, must never approve. So the yes takes no focus and no
// key. Return and Space do nothing until the question is armed, and after that Space only presses
// the no when it has the focus; Escape says no at any time.
#include "ui/prompts/PromptView.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/design/Brand.h"
#include "ui/design/ButtonStyles.h"
#include "ui/components/MarkLabel.h"
#include "ui/prompts/PromptModel.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

namespace {

bool confirmsKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select; }

} // namespace

PromptView::PromptView(PromptModel& model, const QString& noLabel, const QString& yesLabel, std::function<void()> no, std::function<void()> yes,
                       QWidget* parent)
    : QWidget(parent),
      model_(model),
      countdown_(new TextLabel(countdown(model.secondsLeft()), {Brand::sans(12), Brand::faint})),
      no_(new StyledButton(noLabel, SecondaryButton{})),
      yes_(new StyledButton(yesLabel, PrimaryButton{true})) {
    yes_->setFocusPolicy(Qt::NoFocus);
    for (StyledButton* button : {no_, yes_}) button->installEventFilter(this);
    connect(no_, &QAbstractButton::clicked, this, [no] { no(); });
    connect(yes_, &QAbstractButton::clicked, this, [yes] { yes(); });
    connect(&model_, &PromptModel::changed, this, &PromptView::follow);
    follow();
}

QHBoxLayout* PromptView::header(std::optional<QImage> mark, double markSide, int spacing) const {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addWidget(new MarkLabel(markSide, std::move(mark)));
    row->addWidget(new TextLabel(QStringLiteral("Velotrine"), {Brand::sans(13, QFont::DemiBold), Brand::muted}));
    row->addStretch();
    row->addWidget(countdown_);
    return row;
}

QHBoxLayout* PromptView::answers(int spacing) const {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addStretch();
    row->addWidget(no_);
    row->addWidget(yes_);
    return row;
}

QString PromptView::countdown(int secondsLeft) {
    return QStringLiteral("No answer in ") + QString::number(secondsLeft) + QStringLiteral(" s means no");
}

void PromptView::follow() {
    countdown_->setText(countdown(model_.secondsLeft()));
    yes_->setEnabled(model_.armed());
}

void PromptView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Brand::white); }

void PromptView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        no_->click();
        return;
    }
    if (confirmsKey(event->key())) return; // never a default answer
    QWidget::keyPressEvent(event);
}

bool PromptView::eventFilter(QObject* watched, QEvent* event) {
    bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && watched == yes_) return true; // even when given the focus in code
    if (key && !model_.armed() && confirmsKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace velotrine
