// The boxes whose shape never changes are made once and shown or hidden; the problem box is made
// anew when its button changes, and the other-engine notice each time it comes back, so that its
// note starts empty.
#include "ui/pages/OverviewStep.h"

#include "ui/design/Brand.h"
#include "ui/components/FixButton.h"
#include "ui/components/NoticeBox.h"
#include "ui/components/StepHeader.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/ChecklistCard.h"
#include "ui/pages/KeyedSlot.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/PaymentsRow.h"
#include "ui/pages/WidgetSlot.h"

namespace velotrine {

namespace {

// A box with its one button, or none.
NoticeBox* box(AppState& state, const OverviewModel::Box& box, bool warning) {
    QList<QWidget*> buttons;
    if (box.button) buttons << PageParts::fixButton(state, *box.button);
    return new NoticeBox(PageParts::text(box.title), PageParts::text(box.detail), buttons, {warning, box.button.has_value()});
}

} // namespace

OverviewStep::OverviewStep(AppState& state, QWidget* parent)
    : OverviewStep(state, [&state] { return OverviewModel::Location::of(state); }, parent) {}

OverviewStep::OverviewStep(AppState& state, std::function<OverviewModel::Location()> location, QWidget* parent)
    : Page(state, parent),
      location_(std::move(location)),
      header_(new StepHeader(QString(), QString(), QString())),
      problem_(new KeyedSlot<std::optional<FixAction>>()),
      otherEngine_(new WidgetSlot()),
      paused_(box(state, OverviewModel::pausedBox(), false)),
      applications_(box(state, OverviewModel::applicationsBox(std::string()), true)),
      checklist_(new ChecklistCard(state)),
      payments_(new PaymentsRow(state)),
      footer_(new TextLabel(QString(), {Brand::sans(footerSize), Brand::faint})),
      footerArea_(PageParts::belowMargin(footer_, footerTopMargin)) {
    column()->addWidget(header_);
    column()->addWidget(problem_);
    column()->addWidget(otherEngine_);
    column()->addWidget(paused_);
    column()->addWidget(applications_);
    column()->addWidget(checklist_);
    column()->addSpacing(paymentsTopMargin);
    column()->addWidget(payments_);
    column()->addWidget(footerArea_);
    follow();
}

void OverviewStep::refresh() {
    const OverviewModel model = OverviewModel::of(state(), location_());
    header_->setTexts(PageParts::text(model.header.eyebrow), PageParts::text(model.header.title), PageParts::text(model.header.lead));
    showProblem(model.problem);
    PageParts::showOtherEngine(*otherEngine_, state(), model.otherEngine);
    paused_->setVisible(model.paused.has_value());
    applications_->setVisible(model.notInApplications.has_value());
    if (model.notInApplications)
        applications_->setTexts(PageParts::text(model.notInApplications->title), PageParts::text(model.notInApplications->detail));
    checklist_->display(model.rows);
    payments_->display(model.payments);
    footerArea_->setVisible(model.footer.has_value());
    footer_->setText(PageParts::text(model.footer.value_or(std::string())));
}

void OverviewStep::showProblem(const std::optional<OverviewModel::Box>& shown) {
    if (!shown) {
        problem_->clear();
        return;
    }
    problem_->show(shown->button, [&] { return box(state(), *shown, true); });
    problem()->setTexts(PageParts::text(shown->title), PageParts::text(shown->detail));
}

NoticeBox* OverviewStep::problem() const { return static_cast<NoticeBox*>(problem_->held()); }

QWidget* OverviewStep::otherEngine() const { return otherEngine_->held(); }

bool OverviewStep::showsFooter() const { return !footerArea_->isHidden(); }

} // namespace velotrine
