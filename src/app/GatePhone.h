// The phone an action will reach, as this process lets the payment gate see it: its screen through the gate's frame reader, its pointer through its input driver.
#pragma once

#include <memory>

#include "engine/PhoneAction.h"
#include "payments/GuardedPhone.h"

namespace velotrine {

class Engine;

class GatePhone final : public GuardedPhone {
public:
    GatePhone(const Engine& engine, const PhoneAction& action);

    std::optional<PaymentGate::Frame> read(Clock::TimePoint since) override;
    std::optional<PaymentGate::Frame> readThen(Clock::TimePoint since, const Taken& taken) override;
    std::optional<ScreenPoint> pointer() override;
    void movePointer(ScreenPoint to) override;
    void approach(ScreenPoint to) override;
    std::optional<PaymentGate::Frame> moveAndRead(ScreenPoint to, Clock::TimePoint since, Clock::TimePoint shownBy,
                                                  const Taken& taken) override;

private:
    const Engine& engine_;
    const PhoneAction& action_;
    std::shared_ptr<PhoneInput> input_;
};

} // namespace velotrine
