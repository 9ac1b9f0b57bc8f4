// The gate in virtual time: what it reads, asks, refuses and lets through, and what it records.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "PaymentFixtures.h"
#include "ScriptedPhone.h"
#include "engine/ActionParameters.h"
#include "payments/PaymentGate.h"
#include "payments/PaymentLog.h"
#include "platform/defaults/FileDefaults.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

using Frame = PaymentGate::Frame;

// Admits one holder and refuses at once while held, recording how long each caller would wait.
class RecordingTurnstile final : public Turnstile {
public:
    bool enter(Seconds within) override {
        waits.push_back(within);
        if (held) return false;
        held = true;
        return true;
    }
    void leave() override { held = false; }
    bool held = false;
    std::vector<Seconds> waits;
};

// Answers with the next scripted step; a step may let virtual time pass first.
class ScriptedAsker final : public ApprovalAsker {
public:
    using Step = std::function<ApprovalAnswer()>;
    ApprovalAnswer ask(const ApprovalRequest& request, Clock::TimePoint deadline) override {
        requests.push_back(request);
        deadlines.push_back(deadline);
        if (steps.empty()) return ApprovalAnswer::timeout;
        Step step = steps.front();
        steps.erase(steps.begin());
        return step();
    }
    std::vector<Step> steps;
    std::vector<ApprovalRequest> requests;
    std::vector<Clock::TimePoint> deadlines;
};

struct Entry {
    std::string event, detail;
    std::optional<std::string> why;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.event << " | " << entry.detail << " | " << entry.why.value_or("-");
}

Frame frameOf(std::vector<PaymentGuard::Line> lines) { return Frame{std::move(lines), PaymentFixtures::frame}; }

// A POST of `body` to `path` as the route table reads it for a phone that names its host.
PhoneAction post(const std::string& path, const char* body) {
    PhoneAction target;
    target.host = *UUID::parse("51000001-0000-4000-8000-000000000001");
    target.id = target.host.text();
    return ActionParameters::read(*PhoneAction::kindOf(path), Json::parse(body), target);
}

const char* const confirmTap = R"({"x":0.140171,"y":0.898499,"fraction":true})"; // the centre of Confirm

class PaymentGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<testing::TemporaryFolder>();
        unsetenv("VELOTRINE_GUARD_TIMEOUT");
        setenv("VELOTRINE_APPROVALS_LOG", (*folder / "approvals.jsonl").c_str(), 1);
        defaults = std::make_unique<FileDefaults>(*folder / "defaults.json");
        auto owned = std::make_unique<RecordingTurnstile>();
        turnstile = owned.get();
        gate = std::make_unique<PaymentGate>(*defaults, asker, clock, std::move(owned));
        asker = ScriptedAsker();
        reads = performed = 0;
    }
    // A new gate, log and defaults for the next case of a table.
    void fresh() {
        TearDown();
        SetUp();
    }
    void TearDown() override {
        PaymentLog::flush();
        unsetenv("VELOTRINE_APPROVALS_LOG");
        unsetenv("VELOTRINE_GUARD_TIMEOUT");
        folder.reset();
    }

    // Runs an action on a phone whose screen reads are answered from `screens` in turn (nothing
    // once they run out), its pointer parked already.
    HTTPResponse run(const PhoneAction& action, std::vector<std::optional<Frame>> screens) {
        testing::ScriptedPhone phone(std::move(screens), PaymentGate::parkingSpot);
        HTTPResponse response = run(action, phone);
        reads += phone.reads();
        return response;
    }
    HTTPResponse run(const PhoneAction& action, GuardedPhone& phone) {
        return gate->run(action, phone, [&] {
            ++performed;
            return HTTPResponse::json(Json{{"ok", true}});
        });
    }

    std::vector<Entry> entries() {
        PaymentLog::flush();
        std::vector<Entry> out;
        std::istringstream lines(Files::read(*folder / "approvals.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);) {
            Json entry = Json::parse(line);
            std::optional<std::string> why;
            if (entry.contains("why")) why = entry["why"].get<std::string>();
            out.push_back({entry["event"].get<std::string>(), entry["detail"].get<std::string>(), why});
        }
        return out;
    }

    static std::string error(const HTTPResponse& response) {
        return Json::parse(response.body).value("error", "(no error in " + response.body + ")");
    }

    std::unique_ptr<testing::TemporaryFolder> folder;
    ManualClock clock;
    ScriptedAsker asker;
    RecordingTurnstile* turnstile = nullptr;
    std::unique_ptr<FileDefaults> defaults;
    std::unique_ptr<PaymentGate> gate;
    int reads = 0;
    int performed = 0;
    const Frame transfer = frameOf(PaymentFixtures::transfer());
    const Frame bigTransfer = frameOf(PaymentFixtures::transfer("€2,500.00"));
};

TEST_F(PaymentGateTest, TheSwitchIsOnUnlessAFalseIsStored) {
    struct Case {
        std::optional<Json> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {Json("no"), true}, {Json(0), true}, {Json(true), true}, {Json(false), false}};
    for (const auto& c : cases) {
        auto stored = c.stored ? defaults->set(PaymentGate::defaultsKey, *c.stored) : defaults->remove(PaymentGate::defaultsKey);
        ASSERT_FALSE(stored);
        EXPECT_EQ(PaymentGate::isOn(*defaults), c.on) << (c.stored ? c.stored->dump() : "missing");
    }
    EXPECT_TRUE(PaymentGate::enabled());
    ASSERT_FALSE(PaymentGate::setEnabled(false));
    EXPECT_FALSE(PaymentGate::enabled());
    ASSERT_FALSE(PaymentGate::setEnabled(true));
}

TEST_F(PaymentGateTest, AnswerTimeComesFromTheEnvironmentWithinBounds) {
    struct Case {
        std::optional<std::string> value;
        double seconds;
    } cases[] = {
        {std::nullopt, 50}, {"2", 3},     {"500", 120},       {" 30", 50},   {"30 ", 50},  {"7.9", 7.9},
        {"1e1", 10},        {"+8", 8},    {"-5", 3},          {"nan", 3},    {"inf", 120}, {"-infinity", 3},
        {"", 50},           {"ten", 50},  {"0x10", 50},       {"+-4", 50},   {"1e400", 120}, {"-1e400", 3},
        {"1e-400", 3},      {"0.5e-400", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(PaymentGate::timeoutFrom(c.value), c.seconds) << c.value.value_or("unset");
    setenv("VELOTRINE_GUARD_TIMEOUT", "12", 1);
    EXPECT_EQ(PaymentGate::timeout(), 12);
}

TEST_F(PaymentGateTest, WithTheSwitchOffNothingIsReadOrAskedButThePointerIsKept) {
    ASSERT_FALSE(defaults->set(PaymentGate::defaultsKey, false));
    auto response = run(post("/tap", confirmTap), {transfer});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(turnstile->waits.empty());

    // Another process turns the switch back on: the next request sees it.
    FileDefaults otherProcess(defaults->path());
    ASSERT_FALSE(otherProcess.set(PaymentGate::defaultsKey, true));
    response = run(post("/nudge", R"({"click":true})"), {transfer});
    EXPECT_EQ(response.status, 403);
    ASSERT_EQ(asker.requests.size(), 1u);
    EXPECT_EQ(asker.requests[0].what, "tap \u201CConfirm\u201D");
    EXPECT_EQ(performed, 1);
}

TEST_F(PaymentGateTest, AnswersOfTheOwner) {
    // The same payment, read in another order with other spacing.
    const Frame sameAgain = frameOf(PaymentFixtures::screen(
        {{"Fee € 0.00", 200}, {"Review transfer", 260}, {"To", 460}, {"Dana  Reed", 520}, {"€ 25.00", 780}, {"Confirm", 2250}}));
    Frame unrecognised = transfer;
    unrecognised.textRecognized = false;
    const std::string about = "tap \u201CConfirm\u201D: €25.00 to Dana Reed (also on screen: €0.00)";
    const std::string why = "\"Confirm\" on a payment screen showing €25.00";
    struct Case {
        const char* name;
        ApprovalAnswer answer;
        std::vector<std::optional<Frame>> screens;
        int status;
        std::string message; // empty when the action ran
        std::vector<Entry> log;
    } cases[] = {
        {"denied", ApprovalAnswer::deny, {transfer}, 403,
         "The owner denied this on their Mac (" + about + "). Don't retry this payment.",
         {{"asked", about, why}, {"denied", about, {}}}},
        {"no answer", ApprovalAnswer::timeout, {transfer}, 403,
         "Not done: the owner didn't answer the payment request on their Mac within 50 seconds (" + about +
             "), so it counts as a no. Repeat the action only if the owner asks you to.",
         {{"asked", about, why}, {"timed out", about, {}}}},
        {"approved, same payment", ApprovalAnswer::approve, {transfer, sameAgain}, 200, "",
         {{"asked", about, why}, {"approved", about, {}}}},
        {"approved, screen gone", ApprovalAnswer::approve, {transfer, std::nullopt}, 409,
         "Not done: the owner approved, but Velotrine couldn't see the iPhone's screen to check it still shows the same "
         "payment. Read the screen and repeat to ask again.",
         {{"asked", about, why}, {"voided", about + ": screen not readable after the approval", {}}}},
        {"approved, recognition failed", ApprovalAnswer::approve, {transfer, unrecognised}, 409,
         "Not done: the owner approved, but Velotrine couldn't see the iPhone's screen to check it still shows the same "
         "payment. Read the screen and repeat to ask again.",
         {{"asked", about, why}, {"voided", about + ": screen not readable after the approval", {}}}},
    };
    for (const auto& c : cases) {
        fresh();
        asker.steps = {[&] { return c.answer; }};
        auto response = run(post("/tap", confirmTap), c.screens);
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_EQ(performed, c.message.empty() ? 1 : 0) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(error(response), c.message) << c.name;
        }
        EXPECT_EQ(entries(), c.log) << c.name;
        ASSERT_EQ(asker.requests.size(), 1u) << c.name;
        EXPECT_EQ(asker.requests[0].title, "Approve €25.00 to Dana Reed?");
        EXPECT_EQ(asker.requests[0].summary, "€25.00 to Dana Reed (also on screen: €0.00)");
        EXPECT_EQ(asker.requests[0].why, why);
        EXPECT_FALSE(turnstile->held) << c.name;
    }
}

TEST_F(PaymentGateTest, TheProgramsOwnAskerCountsEveryQuestionAsANo) {
    setenv("VELOTRINE_GUARD_TIMEOUT", "7.9", 1);
    PaymentGate programGate(*defaults, UnansweredAsker::shared(), clock, std::make_unique<FairTurnstile>());
    testing::ScriptedPhone phone({transfer}, PaymentGate::parkingSpot);
    auto response = programGate.run(post("/key", R"({"key":"return"})"), phone, [&] {
        ++performed;
        return HTTPResponse::json(Json::object());
    });
    EXPECT_EQ(response.status, 403);
    EXPECT_EQ(performed, 0);
    EXPECT_EQ(error(response),
              "Not done: the owner didn't answer the payment request on their Mac within 7 seconds (press Return: €25.00 "
              "to Dana Reed (also on screen: €0.00)), so it counts as a no. Repeat the action only if the owner asks you to.");
}

TEST_F(PaymentGateTest, AChangedPaymentAfterTheApprovalAsksAgainWithTheTimeLeft) {
    asker.steps = {[&] {
                       clock.advance(Seconds(40)); // 10 s left
                       return ApprovalAnswer::approve;
                   },
                   [&] { return ApprovalAnswer::approve; }};
    auto response = run(post("/tap", confirmTap), {transfer, bigTransfer, bigTransfer});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(performed, 1);
    ASSERT_EQ(asker.requests.size(), 2u);
    EXPECT_EQ(asker.requests[1].title, "Approve €2,500.00 to Dana Reed?");
    EXPECT_EQ(asker.requests[1].what, "tap \u201CConfirm\u201D");
    EXPECT_EQ(asker.deadlines[0], asker.deadlines[1]);
    const std::string what = "tap \u201CConfirm\u201D";
    EXPECT_EQ(entries(), (std::vector<Entry>{
                             {"asked", what + ": €25.00 to Dana Reed (also on screen: €0.00)",
                              "\"Confirm\" on a payment screen showing €25.00"},
                             {"voided", what + ": approved €25.00 to Dana Reed (also on screen: €0.00), screen now shows "
                                               "€2,500.00 to Dana Reed (also on screen: €0.00)", {}},
                             {"asked", what + ": €2,500.00 to Dana Reed (also on screen: €0.00)",
                              "\"Confirm\" on a payment screen showing €2,500.00"},
                             {"approved", what + ": €2,500.00 to Dana Reed (also on screen: €0.00)", {}},
                         }));
}

TEST_F(PaymentGateTest, AChangedPaymentWithTooLittleTimeLeftIsRefused) {
    asker.steps = {[&] {
        clock.advance(Seconds(49)); // 1 s left
        return ApprovalAnswer::approve;
    }};
    auto response = run(post("/tap", confirmTap), {transfer, bigTransfer});
    EXPECT_EQ(response.status, 409);
    EXPECT_EQ(performed, 0);
    EXPECT_EQ(asker.requests.size(), 1u);
    EXPECT_EQ(error(response), "Not done: the payment on screen changed after the owner approved it (now €2,500.00 to Dana "
                               "Reed (also on screen: €0.00)), so that approval doesn't count. Repeat the action to ask again.");
    EXPECT_EQ(entries().back().event, "voided");
}

TEST_F(PaymentGateTest, QuietActionsAreReadOnlyInPaymentContext) {
    struct Case {
        const char* path;
        const char* body;
        bool context;
        int reads;
        int status;
    } cases[] = {
        {"/type", R"({"text":"rent"})", false, 0, 200},
        {"/type", R"({"text":"rent\n"})", false, 1, 403}, // judged like Return on the transfer
        {"/key", R"({"key":"space"})", false, 0, 200},
        {"/key", R"({"key":"space"})", true, 1, 403},
        {"/type", R"({"text":"rent"})", true, 1, 200}, // read, and harmless
        {"/move", R"({"x":0.5,"y":0.5,"fraction":true})", true, 0, 200},
    };
    for (const auto& c : cases) {
        fresh();
        if (c.context) gate->saw(transfer.texts());
        auto response = run(post(c.path, c.body), {transfer});
        EXPECT_EQ(reads, c.reads) << c.path << " " << c.body;
        EXPECT_EQ(response.status, c.status) << c.path << " " << c.body;
    }
}

TEST_F(PaymentGateTest, TheScreenIsReadWithThePointerParkedAndThePointerGoesBackWhereTheClientLeftIt) {
    const Frame list = frameOf(PaymentFixtures::shoppingList());
    const ScreenPoint left{0.1, 0.05}, elsewhere{0.3, 0.3};
    const Seconds latency = PaymentGate::displayLatency;
    const auto park = PaymentGate::parkingSpot;
    struct Case {
        const char* name;
        bool clientLeftThePointer; // a tap at `left` was played before
        std::optional<ScreenPoint> phonePointer;
        PhoneAction action;
        std::vector<std::optional<Frame>> screens;
        std::vector<ScreenPoint> moves;
        std::vector<Seconds> readsAfter; // each read's `since`, after now
        int status;
    } cases[] = {
        {"a judged tap parks first", false, elsewhere, post("/tap", confirmTap), {transfer}, {park}, {latency}, 403},
        {"a parked pointer stays", false, park, post("/tap", confirmTap), {transfer}, {}, {Seconds(0)}, 403},
        {"a refusal puts the pointer back", true, left, post("/tap", confirmTap), {transfer}, {park, left}, {latency}, 403},
        {"a clicking nudge clicks where the client left the pointer", true, left, post("/nudge", R"({"click":true})"), {list},
         {park, left}, {latency}, 200},
        {"a moving nudge moves from there too", true, park, post("/nudge", R"({"dx":5})"), {}, {left}, {}, 200},
        {"a move is not judged", true, elsewhere, post("/move", R"({"x":0.5,"y":0.5,"fraction":true})"), {}, {}, {}, 200},
        {"Home is not judged", false, elsewhere, post("/home", "{}"), {}, {}, {}, 200},
    };
    for (const auto& c : cases) {
        fresh();
        asker.steps = {[] { return ApprovalAnswer::deny; }};
        if (c.clientLeftThePointer) {
            ASSERT_EQ(run(post("/tap", R"({"x":0.1,"y":0.05,"fraction":true})"), {list}).status, 200);
        }
        testing::ScriptedPhone phone(c.screens, c.phonePointer);
        const Clock::TimePoint now = clock.now();
        EXPECT_EQ(run(c.action, phone).status, c.status) << c.name;
        std::vector<Seconds> readsAfter;
        for (const auto& since : phone.readSince) readsAfter.push_back(since - now);
        EXPECT_EQ(readsAfter, c.readsAfter) << c.name;
        EXPECT_EQ(phone.moves, c.moves) << c.name;
    }
}

TEST_F(PaymentGateTest, OnceThePictureIsTakenThePointerGoesWhereTheActionBeginsAndIsParkedAgainBeforeAQuestion) {
    const Frame list = frameOf(PaymentFixtures::shoppingList());
    Frame unrecognised = transfer;
    unrecognised.textRecognized = false;
    struct Case {
        const char* name;
        bool paymentSeen;
        PhoneAction action;
        Frame screen;
        std::vector<std::string> calls;
        int status;
        bool clientsPointerKnown = true; // the client's tap left it at 0.1 0.05
    } cases[] = {
        {"a tap that passes plays where the pointer went", false, post("/tap", R"({"x":0.5,"y":0.3,"fraction":true})"), list,
         {"move 1 1", "read", "approach 0.5 0.3", "perform"}, 200},
        {"a swipe goes to its start", false, post("/swipe", R"({"x1":0.5,"y1":0.3,"x2":0.5,"y2":0.7,"fraction":true})"), list,
         {"move 1 1", "read", "approach 0.5 0.3", "perform"}, 200},
        {"a held tap is parked again before the owner is asked", false, post("/tap", confirmTap), transfer,
         {"move 1 1", "read", "approach 0.140171 0.898499", "move 1 1", "ask", "move 0.1 0.05"}, 403},
        {"a refusal without a question puts the pointer back", true, post("/tap", confirmTap), unrecognised,
         {"move 1 1", "read", "approach 0.140171 0.898499", "move 0.1 0.05"}, 409},
        {"or parks it when nobody knows where the client left it", true, post("/tap", confirmTap), unrecognised,
         {"move 1 1", "read", "approach 0.140171 0.898499", "move 1 1"}, 409, false},
        {"a clicking nudge goes back where the client left it", false, post("/nudge", R"({"click":true})"), list,
         {"move 1 1", "read", "move 0.1 0.05", "perform"}, 200},
        {"Return sends nothing ahead", false, post("/key", R"({"key":"return"})"), transfer,
         {"move 1 1", "read", "ask", "move 0.1 0.05"}, 403},
    };
    for (const auto& c : cases) {
        fresh();
        if (c.clientsPointerKnown) {
            ASSERT_EQ(run(post("/tap", R"({"x":0.1,"y":0.05,"fraction":true})"), {list}).status, 200);
        }
        if (c.paymentSeen) gate->saw(transfer.texts());
        testing::ScriptedPhone phone({c.screen}, ScreenPoint{0.1, 0.05});
        phone.followsApproaches = true;
        asker.steps = {[&] {
            phone.note("ask");
            return ApprovalAnswer::deny;
        }};
        const HTTPResponse response = gate->run(c.action, phone, [&] {
            phone.note("perform");
            return HTTPResponse::json(Json::object());
        });
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_EQ(phone.calls, c.calls) << c.name;
    }
}

TEST_F(PaymentGateTest, AnUnreadableScreenIsRefusedOnlyRightAfterAPayment) {
    Frame unrecognised{{}, PaymentFixtures::frame, false};
    const std::string refusal = "Not done: the iPhone was showing a payment a moment ago and Velotrine can't see its screen "
                                "right now, so it can't check this action. Read the screen again (screenshot) and repeat.";
    struct Case {
        double secondsAfterPayment; // negative: no payment seen
        std::optional<Frame> screen;
        int status;
    } cases[] = {
        {-1, std::nullopt, 200}, {-1, unrecognised, 200}, {119, std::nullopt, 409},
        {119, unrecognised, 409}, {121, std::nullopt, 200},
    };
    for (const auto& c : cases) {
        fresh();
        if (c.secondsAfterPayment >= 0) {
            gate->saw(transfer.texts());
            clock.advance(Seconds(c.secondsAfterPayment));
        }
        auto response = run(post("/tap", R"({"x":0.5,"y":0.5,"fraction":true})"), {c.screen});
        EXPECT_EQ(response.status, c.status) << c.secondsAfterPayment;
        EXPECT_EQ(performed, c.status == 200 ? 1 : 0);
        if (c.status == 409) {
            EXPECT_EQ(error(response), refusal);
            EXPECT_EQ(entries(), (std::vector<Entry>{
                                     {"refused", "/tap: couldn't see the screen right after a payment was showing", {}}}));
        } else {
            EXPECT_TRUE(entries().empty());
        }
    }
}

TEST_F(PaymentGateTest, AReadPaymentScreenStartsThePaymentContext) {
    run(post("/tap", R"({"x":0.01,"y":0.01,"fraction":true})"), {frameOf(PaymentFixtures::shoppingList())});
    EXPECT_EQ(reads, 1);
    run(post("/key", R"({"key":"space"})"), {});
    EXPECT_EQ(reads, 1) << "a shopping list is no payment screen";
    asker.steps = {[] { return ApprovalAnswer::deny; }};
    run(post("/tap", R"({"x":0.9,"y":0.01,"fraction":true})"), {transfer});
    clock.advance(Seconds(100));
    auto response = run(post("/key", R"({"key":"space"})"), {});
    EXPECT_EQ(response.status, 409) << "unreadable 100 s after the transfer was read";
}

TEST_F(PaymentGateTest, ASecondRequestWaitsForTheTurnAndThenGivesUp) {
    turnstile->held = true; // a question is open
    auto response = run(post("/home", "{}"), {});
    EXPECT_EQ(response.status, 409);
    EXPECT_EQ(error(response),
              "Not done: Velotrine is still waiting for the owner to answer a payment request. Try again in a minute.");
    EXPECT_EQ(turnstile->waits, std::vector<Seconds>{Seconds(65)});
    EXPECT_EQ(performed, 0);
    EXPECT_TRUE(turnstile->held) << "the turn it never took is not given back";
}

TEST_F(PaymentGateTest, AFailingReadOrPerformGivesTheTurnBack) {
    class FailingPhone final : public GuardedPhone {
    public:
        std::optional<Frame> read(Clock::TimePoint) override { throw std::runtime_error("capture"); }
        std::optional<ScreenPoint> pointer() override { return PaymentGate::parkingSpot; }
        void movePointer(ScreenPoint) override {}
    } failing;
    gate->saw(transfer.texts());
    EXPECT_THROW(gate->run(post("/tap", confirmTap), failing, [] { return HTTPResponse(); }), std::runtime_error);
    EXPECT_FALSE(turnstile->held);
    testing::ScriptedPhone phone;
    EXPECT_THROW(gate->run(post("/home", "{}"), phone, []() -> HTTPResponse { throw std::runtime_error("route"); }),
                 std::runtime_error);
    EXPECT_FALSE(turnstile->held);
    EXPECT_EQ(run(post("/home", "{}"), {}).status, 200) << "later actions still pass";
}

TEST(PaymentGateConcurrencyTest, TwoActionsNeverReachPerformAtOnce) {
    testing::TemporaryFolder folder;
    FileDefaults defaults(folder / "defaults.json");
    ScriptedAsker asker;

    // Tells the test when the second request has come to the turnstile.
    class SignallingTurnstile final : public Turnstile {
    public:
        bool enter(Seconds within) override {
            {
                std::lock_guard lock(mutex);
                ++arrivals;
            }
            changed.notify_all();
            return real.enter(within);
        }
        void leave() override { real.leave(); }
        FairTurnstile real;
        std::mutex mutex;
        std::condition_variable changed;
        int arrivals = 0;
    };
    auto owned = std::make_unique<SignallingTurnstile>();
    auto& turnstile = *owned;
    PaymentGate gate(defaults, asker, SystemClock::shared(), std::move(owned));

    std::mutex mutex;
    std::condition_variable changed;
    bool firstInside = false, releaseFirst = false;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    auto perform = [&](bool first) {
        return [&, first] {
            if (inside.fetch_add(1) > 0) ++overlaps;
            if (first) {
                std::unique_lock lock(mutex);
                firstInside = true;
                changed.notify_all();
                changed.wait(lock, [&] { return releaseFirst; });
            }
            inside.fetch_sub(1);
            return HTTPResponse::json(Json::object());
        };
    };
    testing::ScriptedPhone firstPhone, secondPhone;
    HTTPResponse firstAnswer, secondAnswer;
    std::thread first([&] { firstAnswer = gate.run(post("/home", "{}"), firstPhone, perform(true)); });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return firstInside; });
    }
    std::thread second([&] { secondAnswer = gate.run(post("/home", "{}"), secondPhone, perform(false)); });
    {
        std::unique_lock lock(turnstile.mutex);
        turnstile.changed.wait(lock, [&] { return turnstile.arrivals == 2 || inside.load() > 1; });
    }
    EXPECT_EQ(overlaps.load(), 0);
    {
        std::lock_guard lock(mutex);
        releaseFirst = true;
    }
    changed.notify_all();
    first.join();
    second.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(firstAnswer.status, 200);
    EXPECT_EQ(secondAnswer.status, 200);
}

} // namespace
} // namespace velotrine
