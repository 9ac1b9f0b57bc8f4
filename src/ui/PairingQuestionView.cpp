// Like the approval panel, the question never answers yes by itself: no button has the focus at
// first, Return and Space do nothing until Connect is armed, and Escape answers no at any time.
#include "ui/PairingQuestionView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/ApprovalView.h"
#include "ui/Brand.h"
#include "ui/ButtonStyles.h"
#include "ui/MarkLabel.h"
#include "ui/PromptModel.h"
#include "ui/StyledButton.h"
#include "ui/TextLabel.h"

namespace velotrine {

namespace {

bool confirmsKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select; }

} // namespace

PairingQuestionView::PairingQuestionView(const PairingQuestion& question, PromptModel& model, std::function<void()> onConnect,
                                         std::function<void()> onDontConnect, std::optional<QImage> mark, QWidget* parent)
    : QWidget(parent),
      model_(model),
      countdown_(new TextLabel(ApprovalView::countdown(model.secondsLeft()), {Brand::sans(12), Brand::faint})),
      name_(new TextLabel(deviceName(question), {Brand::sans(16, QFont::DemiBold), Brand::ink})),
      address_(new TextLabel(QString::fromStdString(question.address), {Brand::mono(12), Brand::muted})),
      dontConnect_(new StyledButton(QStringLiteral("Don't Connect"), SecondaryButton{})),
      connect_(new StyledButton(QStringLiteral("Connect"), PrimaryButton{true})) {
    setFixedSize(width, height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addWidget(new MarkLabel(markSide, std::move(mark)));
    header->addWidget(new TextLabel(QStringLiteral("Velotrine"), {Brand::sans(13, QFont::DemiBold), Brand::muted}));
    header->addStretch();
    header->addWidget(countdown_);
    column->addLayout(header);
    column->addSpacing(headerGap);
    column->addWidget(new TextLabel(title(), {Brand::sans(22, QFont::Bold), Brand::ink}));
    column->addSpacing(titleGap);
    column->addWidget(name_);
    column->addSpacing(lineGap);
    column->addWidget(address_);
    if (auto text = code(question)) {
        code_ = new TextLabel(*text, {Brand::sans(14), Brand::ink});
        column->addSpacing(bodyGap);
        column->addWidget(code_);
    }
    column->addSpacing(bodyGap);
    column->addWidget(new TextLabel(advice(), {Brand::sans(12.5), Brand::muted, 2}));
    column->addSpacing(buttonsGap);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(buttonSpacing);
    buttons->addStretch();
    buttons->addWidget(dontConnect_);
    buttons->addWidget(connect_);
    column->addLayout(buttons);

    for (StyledButton* button : {dontConnect_, connect_}) button->installEventFilter(this);
    connect(dontConnect_, &QAbstractButton::clicked, this, [onDontConnect] { onDontConnect(); });
    connect(connect_, &QAbstractButton::clicked, this, [onConnect] { onConnect(); });
    connect(&model_, &PromptModel::changed, this, &PairingQuestionView::follow);
    follow();
}

QString PairingQuestionView::title() { return QStringLiteral("Connect a new device?"); }

QString PairingQuestionView::deviceName(const PairingQuestion& question) {
    return question.name.empty() ? QStringLiteral("A device without a name") : QString::fromStdString(question.name);
}

std::optional<QString> PairingQuestionView::code(const PairingQuestion& question) {
    if (!question.passkey) return std::nullopt;
    return QStringLiteral("It should show the code ") + QStringLiteral("%1").arg(*question.passkey, 6, 10, QLatin1Char('0')) +
           QStringLiteral(".");
}

QString PairingQuestionView::advice() {
    return QStringLiteral("Connect only if this is your iPhone and you are pairing it now: a paired device receives "
                          "everything Velotrine types.");
}

void PairingQuestionView::follow() {
    countdown_->setText(ApprovalView::countdown(model_.secondsLeft()));
    connect_->setEnabled(model_.armed());
}

void PairingQuestionView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Brand::white); }

void PairingQuestionView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dontConnect_->click();
        return;
    }
    if (confirmsKey(event->key())) return; // never a default answer
    QWidget::keyPressEvent(event);
}

bool PairingQuestionView::eventFilter(QObject* watched, QEvent* event) {
    bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && !model_.armed() && confirmsKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace velotrine
