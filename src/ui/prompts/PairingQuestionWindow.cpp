// The answer callback may destroy this object, so it is the last thing an answer does.
#include "ui/prompts/PairingQuestionWindow.h"

#include <QTimer>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/prompts/PairingQuestionView.h"
#include "ui/prompts/PanelWindow.h"
#include "ui/prompts/PromptModel.h"

namespace velotrine {

PairingQuestionWindow::PairingQuestionWindow(const PairingQuestion& question, const Clock& clock, std::function<void(bool)> answered)
    : answered_(std::move(answered)),
      panel_(new PanelWindow([this] { answer(false); })),
      model_(new PromptModel(question.deadline, clock)),
      view_(new PairingQuestionView(question, *model_, [this] { answer(true); }, [this] { answer(false); }, Brand::markImage())) {
    panel_->setWindowTitle(QString::fromLatin1(windowTitle));
    model_->setParent(panel_);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    panel_->setFixedSize(PairingQuestionView::width, PairingQuestionView::height);
    panel_->present();
    QTimer::singleShot(armMilliseconds, model_, [model = model_] { model->arm(); });
}

PairingQuestionWindow::~PairingQuestionWindow() {
    model_->stop();
    panel_->hide();
    panel_->deleteLater();
}

void PairingQuestionWindow::answer(bool connect) {
    if (!answered_ || (connect && !model_->armed())) return;
    auto answered = std::move(answered_);
    answered_ = nullptr;
    answered(connect);
}

} // namespace velotrine
