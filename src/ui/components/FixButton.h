// A setup-window button that runs one of the app state's fixes.
#pragma once

#include "app/AppState.h"
#include "app/ChangeSignal.h"
#include "app/Fix.h"
#include "ui/components/StyledButton.h"

namespace velotrine {

class FixButton : public StyledButton {
    Q_OBJECT
public:
    // Primary unless `primary` is false, then secondary.
    FixButton(AppState& state, Fix fix, const QString& label, bool primary = true, QWidget* parent = nullptr);
    ~FixButton() override;

    // Runs another fix, under another label and style, from now on.
    void setFix(Fix fix, const QString& label, bool primary = true);

    // Only the quick test's button waits while the test runs; every other fix can always be run.
    static bool enabledFor(const Fix& fix, bool testRunning);
    const Fix& fix() const { return fix_; }

private:
    void followTest();

    AppState& state_;
    Fix fix_;
    ChangeSignal::Connection testWatch_;
};

} // namespace velotrine
