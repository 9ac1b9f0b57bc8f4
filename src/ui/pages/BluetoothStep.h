// Step 1 of the setup: the app's Bluetooth permission and the Mac's Bluetooth power, with the one
// button that fixes what the first checklist item says is wrong.
#pragma once

#include "ui/pages/Page.h"

namespace velotrine {

class CheckRow;
class FixButton;
class StepHeader;
class TextLabel;
class WidgetSlot;

class BluetoothStep final : public Page {
    Q_OBJECT
public:
    static constexpr int rowSpacing = 4;
    static constexpr int cardBottomMargin = 20;
    static constexpr int buttonSpacing = 12;
    static constexpr int hintTopMargin = 12;
    static constexpr double hintSize = 14;

    explicit BluetoothStep(AppState& state, QWidget* parent = nullptr);

    void refresh() override;

    // The other-engine notice, when it shows.
    QWidget* otherEngine() const;
    const CheckRow& permission() const { return *permission_; }
    const CheckRow& power() const { return *power_; }
    FixButton& fix() const { return *fix_; }
    const TextLabel& hint() const { return *hint_; }
    bool showsHint() const;

private:
    WidgetSlot* otherEngine_;
    CheckRow* permission_;
    CheckRow* power_;
    FixButton* fix_;
    TextLabel* hint_;
    QWidget* hintArea_;
};

} // namespace velotrine
