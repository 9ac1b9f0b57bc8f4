// The fix runs through the state, which moves the setup window to a page when the fix leads to one.
#include "ui/FixButton.h"

#include "ui/ButtonStyles.h"

namespace velotrine {

FixButton::FixButton(AppState& state, Fix fix, const QString& label, bool primary, QWidget* parent)
    : StyledButton(label, primaryOrSecondary(primary), parent), state_(state), fix_(fix) {
    auto follow = [this] { setEnabled(enabledFor(fix_, state_.test.running())); };
    testWatch_ = state_.test.changed.connect(follow);
    follow();
    connect(this, &QAbstractButton::clicked, this, [this] { state_.perform(fix_); });
}

FixButton::~FixButton() { state_.test.changed.disconnect(testWatch_); }

bool FixButton::enabledFor(const Fix& fix, bool testRunning) { return !(fix == Fix::test && testRunning); }

} // namespace velotrine
