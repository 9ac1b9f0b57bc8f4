// The setup window's overview: where the setup stands, what stops the AI now, the checklist, the
// payment switch and a footer.
#pragma once

#include <functional>
#include <optional>

#include "ui/pages/KeyedSlot.h"
#include "ui/pages/OverviewModel.h"
#include "ui/pages/Page.h"

namespace velotrine {

class ChecklistCard;
class NoticeBox;
class PaymentsRow;
class StepHeader;
class TextLabel;
class WidgetSlot;

class OverviewStep final : public Page {
    Q_OBJECT
public:
    static constexpr int paymentsTopMargin = 12;
    static constexpr int footerTopMargin = 12;
    static constexpr double footerSize = 13;

    explicit OverviewStep(AppState& state, QWidget* parent = nullptr);
    // The same over a given install location (tests).
    OverviewStep(AppState& state, std::function<OverviewModel::Location()> location, QWidget* parent = nullptr);

    void refresh() override;

    const StepHeader& header() const { return *header_; }
    // The current problem's box, when one shows.
    NoticeBox* problem() const;
    // The other-engine notice, when it shows.
    QWidget* otherEngine() const;
    const NoticeBox& paused() const { return *paused_; }
    const NoticeBox& notInApplications() const { return *applications_; }
    const ChecklistCard& checklist() const { return *checklist_; }
    const PaymentsRow& payments() const { return *payments_; }
    const TextLabel& footer() const { return *footer_; }
    bool showsFooter() const;

private:
    void showProblem(const std::optional<OverviewModel::Box>& shown);

    std::function<OverviewModel::Location()> location_;
    StepHeader* header_;
    // Made anew when its button changes.
    KeyedSlot<std::optional<FixAction>>* problem_;
    WidgetSlot* otherEngine_;
    NoticeBox* paused_;
    NoticeBox* applications_;
    ChecklistCard* checklist_;
    PaymentsRow* payments_;
    TextLabel* footer_;
    QWidget* footerArea_;
};

} // namespace velotrine
