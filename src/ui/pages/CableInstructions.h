// The screen-source page's steps for the cable: plug in, trust, allow screen access; the checks of
// the screen access and the phone; the camera permission's button.
#pragma once

#include <QWidget>

#include "app/AppState.h"
#include "ui/pages/ScreenModel.h"

namespace velotrine {

class CheckRow;
class FixButton;

class CableInstructions final : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardTopMargin = 6;
    static constexpr int rowSpacing = 2;

    explicit CableInstructions(AppState& state, QWidget* parent = nullptr);

    void display(const ScreenModel::Cable& cable);

    const CheckRow& screenAccess() const { return *screenAccess_; }
    const CheckRow& phone() const { return *phone_; }
    FixButton& fix() const { return *fix_; }

private:
    CheckRow* screenAccess_;
    CheckRow* phone_;
    FixButton* fix_;
};

} // namespace velotrine
