// Step 3 of the setup: pair the iPhone with the Mac's keyboard and mouse under its Bluetooth
// name, the connection checks and the button that matches the phone to its screen again.
#pragma once

#include "ui/pages/Page.h"

namespace velotrine {

class BluetoothIllustration;
class CheckRow;
class FixButton;
class Hint;
class InstructionsRow;
class NumberedLine;

class PairStep final : public Page {
    Q_OBJECT
public:
    static constexpr int hintTopMargin = 2;
    static constexpr int cardTopMargin = 6;
    static constexpr int rowSpacing = 2;

    explicit PairStep(AppState& state, QWidget* parent = nullptr);

    void refresh() override;

    const NumberedLine& nameLine() const { return *nameLine_; }
    const Hint& hint() const { return *hint_; }
    const CheckRow& connection() const { return *connection_; }
    const CheckRow& matching() const { return *matching_; }
    FixButton& matchAgain() const { return *matchAgain_; }
    const InstructionsRow& instructions() const { return *row_; }
    const BluetoothIllustration& picture() const { return *picture_; }

private:
    NumberedLine* nameLine_;
    Hint* hint_;
    CheckRow* connection_;
    CheckRow* matching_;
    FixButton* matchAgain_;
    InstructionsRow* row_;
    BluetoothIllustration* picture_;
};

} // namespace velotrine
