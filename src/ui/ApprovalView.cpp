// The panel never approves by itself: no button has the focus at first, Return and Space do
// nothing until Approve is armed, and Escape denies at any time.
#include "ui/ApprovalView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/Brand.h"
#include "ui/ButtonStyles.h"
#include "ui/MarkLabel.h"
#include "ui/PromptModel.h"
#include "ui/StyledButton.h"
#include "ui/TextLabel.h"

namespace velotrine {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

bool confirmsKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select; }

} // namespace

ApprovalView::ApprovalView(ApprovalRequest request, PromptModel& model, std::function<void()> approve, std::function<void()> deny,
                           std::optional<QImage> mark, QWidget* parent)
    : QWidget(parent),
      model_(model),
      countdown_(new TextLabel(countdown(model.secondsLeft()), {Brand::sans(countdownSize), Brand::faint})),
      title_(new TextLabel(qt(request.title), {Brand::sans(titleSize, QFont::Bold), Brand::ink})),
      body_(new TextLabel(body(request), {Brand::sans(bodySize), Brand::ink, textLineSpacing})),
      deny_(new StyledButton(QStringLiteral("Deny"), SecondaryButton{})),
      approve_(new StyledButton(QStringLiteral("Approve"), PrimaryButton{true})) {
    setFixedSize(width, height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(new MarkLabel(markSide, std::move(mark)));
    header->addWidget(new TextLabel(QStringLiteral("Velotrine"), {Brand::sans(nameSize, QFont::DemiBold), Brand::muted}));
    header->addStretch();
    header->addWidget(countdown_);
    column->addLayout(header);
    column->addSpacing(headerGap);
    column->addWidget(title_);
    column->addSpacing(titleGap);
    column->addWidget(body_);
    column->addSpacing(bodyGap);
    column->addWidget(new TextLabel(footnote(), {Brand::sans(footnoteSize), Brand::muted, textLineSpacing}));
    column->addSpacing(buttonsGap);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(buttonSpacing);
    buttons->addStretch();
    buttons->addWidget(deny_);
    buttons->addWidget(approve_);
    column->addLayout(buttons);

    for (StyledButton* button : {deny_, approve_}) button->installEventFilter(this);
    connect(deny_, &QAbstractButton::clicked, this, [deny] { deny(); });
    connect(approve_, &QAbstractButton::clicked, this, [approve] { approve(); });
    connect(&model_, &PromptModel::changed, this, &ApprovalView::follow);
    follow();
}

QString ApprovalView::countdown(int secondsLeft) {
    return QStringLiteral("No answer in ") + QString::number(secondsLeft) + QStringLiteral(" s means no");
}

QString ApprovalView::body(const ApprovalRequest& request) {
    return QStringLiteral("Your AI wants to ") + qt(request.what) + QStringLiteral(" on your iPhone. The screen shows ") +
           qt(request.summary) + QStringLiteral(".");
}

QString ApprovalView::footnote() {
    return QStringLiteral("Approve lets this one action through. If the amount or recipient changes before it happens, "
                          "Velotrine asks again.");
}

void ApprovalView::follow() {
    countdown_->setText(countdown(model_.secondsLeft()));
    approve_->setEnabled(model_.armed());
}

void ApprovalView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Brand::white); }

void ApprovalView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        deny_->click();
        return;
    }
    if (confirmsKey(event->key())) return; // never a default answer
    QWidget::keyPressEvent(event);
}

bool ApprovalView::eventFilter(QObject* watched, QEvent* event) {
    bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && !model_.armed() && confirmsKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace velotrine
