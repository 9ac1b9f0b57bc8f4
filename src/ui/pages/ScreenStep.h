// Step 2 of the setup: how the iPhone's picture reaches the Mac, by cable or by AirPlay, and for
// the chosen way its steps, checks, fixes and a drawing of what the phone shows.
#pragma once

#include <functional>

#include "ui/pages/Page.h"

namespace velotrine {

class AirPlayInstructions;
class CableInstructions;
class ChoiceCard;
class InstructionsRow;
class MirroringIllustration;
class TrustIllustration;

class ScreenStep final : public Page {
    Q_OBJECT
public:
    static constexpr int cardSpacing = 12;
    static constexpr int cardsBottomMargin = 22;

    explicit ScreenStep(AppState& state, QWidget* parent = nullptr);
    // The same with its own relaunch (tests).
    ScreenStep(AppState& state, std::function<void(double seconds)> relaunch, QWidget* parent = nullptr);

    void refresh() override;

    ChoiceCard& cableCard() const { return *cableCard_; }
    ChoiceCard& airplayCard() const { return *airplayCard_; }
    const CableInstructions& cable() const { return *cable_; }
    const AirPlayInstructions& airplay() const { return *airplay_; }
    const InstructionsRow& instructions() const { return *row_; }
    const TrustIllustration& trust() const { return *trust_; }
    const MirroringIllustration& mirroring() const { return *mirroring_; }

private:
    ChoiceCard* cableCard_;
    ChoiceCard* airplayCard_;
    CableInstructions* cable_;
    AirPlayInstructions* airplay_;
    InstructionsRow* row_;
    TrustIllustration* trust_;
    MirroringIllustration* mirroring_;
};

} // namespace velotrine
