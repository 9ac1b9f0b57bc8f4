// The fix runs through the state, which moves the setup window to a page when the fix leads to one.
#include "ui/components/FixButton.h"

#include "ui/design/ButtonStyles.h"

namespace velotrine {

FixButton::FixButton(AppState& state, Fix fix, const QString& label, bool primary, QWidget* parent)
    : StyledButton(label, primaryOrSecondary(primary), parent), state_(state), fix_(fix) {
    testWatch_ = state_.test.changed.connect([this] { followTest(); });
    followTest();
    connect(this, &QAbstractButton::clicked, this, [this] { state_.perform(fix_); });
}

void FixButton::setFix(Fix fix, const QString& label, bool primary) {
    fix_ = fix;
    if (label != text()) setText(label);
    setButtonStyle(primaryOrSecondary(primary));
    followTest();
}

void FixButton::followTest() { setEnabled(enabledFor(fix_, state_.test.running())); }

FixButton::~FixButton() { state_.test.changed.disconnect(testWatch_); }

bool FixButton::enabledFor(const Fix& fix, bool testRunning) { return !(fix == Fix::test && testRunning); }

} // namespace velotrine
