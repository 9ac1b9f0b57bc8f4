// When new Bluetooth devices may pair, and how the agent's questions are settled, in virtual time.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/bluetooth/PairingConsent.h"
#include "platform/bluetooth/PairingWindow.h"

namespace velotrine {
namespace {

using Outcome = PairingConsent::Outcome;

struct Timeline {
    ManualClock clock;
    MainQueue timers{clock};
    PairingWindow window{clock, timers};
    std::vector<bool> heard;
    PairingWindow::Watch watch = window.watch([this] { heard.push_back(window.isOpen()); });

    void pass(Seconds time) {
        clock.advance(time);
        timers.runDue();
    }
};

TEST(PairingWindowTest, OpensWhileTheOwnerPairsAndAfterAFirstStartAndClosesAtTheFirstBond) {
    struct Case {
        const char* name;
        std::function<void(Timeline&)> events;
        bool open;
        std::vector<bool> heard;
    };
    const Case cases[] = {
        {"start with a bonded phone", [](Timeline& t) { t.window.started(true); }, false, {}},
        {"start without one", [](Timeline& t) { t.window.started(false); }, true, {true}},
        {"three minutes after that start",
         [](Timeline& t) {
             t.window.started(false);
             t.pass(PairingWindow::startLength);
         },
         false, {true, false}},
        {"only the first start counts",
         [](Timeline& t) {
             t.window.started(true);
             t.window.started(false);
         },
         false, {}},
        {"a bond ends the start's window",
         [](Timeline& t) {
             t.window.started(false);
             t.window.bonded();
         },
         false, {true, false}},
        {"the owner on the pairing step, for as long as it takes",
         [](Timeline& t) {
             t.window.setOwnerPairing(true);
             t.pass(Seconds(3600));
         },
         true, {true}},
        {"the owner leaves the step", [](Timeline& t) {
             t.window.setOwnerPairing(true);
             t.window.setOwnerPairing(false);
         },
         false, {true, false}},
        {"a bond closes the step until the owner comes back to it",
         [](Timeline& t) {
             t.window.setOwnerPairing(true);
             t.window.bonded();
             t.window.setOwnerPairing(true);
         },
         false, {true, false}},
        {"coming back to the step opens it again",
         [](Timeline& t) {
             t.window.setOwnerPairing(true);
             t.window.bonded();
             t.window.setOwnerPairing(false);
             t.window.setOwnerPairing(true);
         },
         true, {true, false, true}},
        {"the start's window ending while the owner pairs",
         [](Timeline& t) {
             t.window.started(false);
             t.window.setOwnerPairing(true);
             t.pass(PairingWindow::startLength);
         },
         true, {true}},
    };
    for (const auto& c : cases) {
        Timeline t;
        c.events(t);
        EXPECT_EQ(t.window.isOpen(), c.open) << c.name;
        EXPECT_EQ(t.heard, c.heard) << c.name;
    }
}

// The owner as a test plays them: questions kept, answered when the test says.
class HeldGate final : public PairingGate {
public:
    void ask(const PairingQuestion& question, Answer answer) override {
        asked.push_back(question);
        answers.push_back(std::move(answer));
    }
    void withdraw(std::uint64_t id) override { withdrawn.push_back(id); }
    std::vector<PairingQuestion> asked;
    std::vector<Answer> answers;
    std::vector<std::uint64_t> withdrawn;
};

TEST(PairingConsentTest, TheFirstOfAnswerDeadlineCancelAndClosingSettlesAQuestion) {
    struct Case {
        const char* name;
        std::function<void(Timeline&, HeldGate&, PairingConsent&)> then;
        Outcome outcome;
    };
    const Case cases[] = {
        {"Connect", [](Timeline&, HeldGate& gate, PairingConsent&) { gate.answers[0](true); }, Outcome::accepted},
        {"Don't Connect", [](Timeline&, HeldGate& gate, PairingConsent&) { gate.answers[0](false); }, Outcome::declined},
        {"Connect after the time is up",
         [](Timeline& t, HeldGate& gate, PairingConsent&) {
             t.pass(PairingConsent::answerTime);
             gate.answers[0](true);
         },
         Outcome::unanswered},
        {"bluetoothd gives up", [](Timeline&, HeldGate&, PairingConsent& consent) { consent.cancelAll(); }, Outcome::canceled},
        {"the owner leaves the pairing step",
         [](Timeline& t, HeldGate& gate, PairingConsent&) {
             t.window.setOwnerPairing(false);
             gate.answers[0](true);
         },
         Outcome::windowClosed},
    };
    for (const auto& c : cases) {
        Timeline t;
        HeldGate gate;
        PairingConsent consent(t.window, gate);
        t.window.setOwnerPairing(true);
        std::vector<Outcome> outcomes;
        consent.request({"Ann\n's phone", "AA:BB:CC:DD:EE:02", 123}, [&](Outcome outcome) { outcomes.push_back(outcome); });
        ASSERT_EQ(gate.asked.size(), 1u) << c.name;
        EXPECT_EQ(gate.asked[0].name, "Ann 's phone") << c.name;
        EXPECT_EQ(gate.asked[0].passkey, 123u) << c.name;
        EXPECT_EQ(gate.asked[0].deadline, t.clock.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(PairingConsent::answerTime))
            << c.name;
        c.then(t, gate, consent);
        t.pass(PairingConsent::answerTime); // a late deadline changes nothing either
        EXPECT_EQ(outcomes, std::vector<Outcome>{c.outcome}) << c.name;
        EXPECT_EQ(gate.withdrawn, std::vector<std::uint64_t>{gate.asked[0].id}) << c.name;
    }
}

TEST(PairingConsentTest, OutsideTheWindowNobodyIsAsked) {
    Timeline t;
    HeldGate gate;
    PairingConsent consent(t.window, gate);
    std::optional<Outcome> outcome;
    consent.request({"Phone", "AA:BB:CC:DD:EE:02", std::nullopt}, [&](Outcome o) { outcome = o; });
    EXPECT_EQ(outcome, Outcome::outsideWindow);
    EXPECT_TRUE(gate.asked.empty());
}

// Answers arrive on a thread of the owner's, as from the question window.
class LaterGate final : public PairingGate {
public:
    void ask(const PairingQuestion&, Answer answer) override {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(answer));
    }
    void withdraw(std::uint64_t) override {}
    // Answers yes to what waits now; false when nothing did.
    bool answerAll() {
        std::vector<Answer> now;
        {
            std::lock_guard lock(mutex);
            now.swap(waiting);
        }
        for (auto& answer : now) answer(true);
        return !now.empty();
    }
    std::mutex mutex;
    std::vector<Answer> waiting;
};

TEST(PairingConcurrencyTest, EachRequestIsSettledOnceWhileTheWindowOpensAndClosesAndTheOwnerAnswers) {
    Timeline t;
    LaterGate gate;
    constexpr int requests = 200;
    std::array<std::atomic<int>, requests> replies{};
    {
        PairingConsent consent(t.window, gate);
        std::atomic<bool> asking{true};
        std::thread owner([&] {
            while (asking) gate.answerAll();
            while (gate.answerAll()) {}
        });
        std::thread step([&] {
            for (int i = 0; i < 2000; ++i) t.window.setOwnerPairing(i % 2 == 0);
        });
        for (int i = 0; i < requests; ++i) {
            consent.request({"Phone", "AA:BB:CC:DD:EE:02", std::nullopt}, [&replies, i](Outcome) { ++replies[i]; });
        }
        step.join();
        asking = false;
        owner.join();
    }
    for (int i = 0; i < requests; ++i) EXPECT_EQ(replies[i].load(), 1) << i;
}

} // namespace
} // namespace velotrine
