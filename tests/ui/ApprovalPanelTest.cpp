// The approval panel: where it goes, what it shows, how it answers, and the payment gate asking
// the owner through it, with its sound and its notification.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <QKeyEvent>
#include <QTest>

#include <sdbus-c++/sdbus-c++.h>

#include "OnX11.h"
#include "PromptOwner.h"
#include "UiTest.h"
#include "payments/PaymentFixtures.h"
#include "payments/ScriptedPhone.h"
#include "payments/PaymentGate.h"
#include "payments/PaymentLog.h"
#include "platform/defaults/FileDefaults.h"
#include "platform/system/FreedesktopNotifications.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "ui/prompts/ApprovalPanelAsker.h"
#include "ui/prompts/ApprovalPlacement.h"
#include "ui/prompts/ApprovalPrompt.h"
#include "ui/prompts/ApprovalView.h"
#include "ui/design/Brand.h"
#include "ui/components/MarkLabel.h"
#include "ui/prompts/PromptModel.h"
#include "ui/components/StyledButton.h"
#include "ui/components/TextLabel.h"
#include "util/Files.h"

namespace velotrine {
namespace {

using namespace std::chrono_literals;

class RecordingSound final : public AlertSound {
public:
    void play(const std::string& name) override { played.push_back(name); }
    std::vector<std::string> played;
};

class RecordingNotifications final : public DesktopNotifications {
public:
    void post(const std::string& id, const std::string& title, const std::string& body) override {
        posted.push_back({id, title, body});
    }
    void remove(const std::string& id) override { removed.push_back(id); }
    std::vector<std::vector<std::string>> posted;
    std::vector<std::string> removed;
};

const ApprovalRequest transferQuestion{"Approve €25.00 to Dana Reed?", "tap \u201CConfirm\u201D",
                                       "€25.00 to Dana Reed (also on screen: €0.00)", "a reason"};

TEST(ApprovalPlacementTest, CentredAThirdDownOrBesideTheMirroringWindow) {
    const QSizeF panel(460, 300);
    const QRectF screen(0, 25, 1920, 1055); // below a 25-point top bar
    struct Case {
        const char* name;
        std::optional<QRectF> visible;
        std::optional<QRectF> mirror;
        QPointF origin;
    } cases[] = {
        {"no mirroring window", screen, std::nullopt, {730, 25 + 1055 / 3.0 - 150}},
        {"no screen", std::nullopt, std::nullopt, {490, 150}},
        {"mirror left of centre, more room right", screen, QRectF(500, 200, 400, 800), {948, 25 + 1055 / 3.0 - 150}},
        {"mirror right of centre, more room left", screen, QRectF(1000, 200, 400, 800), {1000 - 48 - 460, 25 + 1055 / 3.0 - 150}},
        {"too little room on the right: kept 20 from the edge", QRectF(0, 0, 1000, 900), QRectF(200, 100, 300, 700),
         {1000 - 460 - 20, 150}},
        {"mirror out of the way", screen, QRectF(0, 100, 200, 800), {730, 25 + 1055 / 3.0 - 150}},
    };
    for (const auto& c : cases) {
        QPointF origin = ApprovalPlacement::origin(panel, c.visible, c.mirror);
        EXPECT_NEAR(origin.x(), c.origin.x(), 1e-9) << c.name;
        EXPECT_NEAR(origin.y(), c.origin.y(), 1e-9) << c.name;
    }
}

TEST(ApprovalPlacementTest, TheCountIsWholeSecondsCutTowardsZero) {
    const Clock::TimePoint now{};
    EXPECT_EQ(PromptModel::secondsUntil(now + 50s, now), 50);
    EXPECT_EQ(PromptModel::secondsUntil(now + 49900ms, now), 49);
    EXPECT_EQ(PromptModel::secondsUntil(now + 300ms, now), 0);
    EXPECT_EQ(PromptModel::secondsUntil(now - 3s, now), 0);
}

class ApprovalPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureApplication();
        unsetenv("VELOTRINE_GUARD_TIMEOUT");
        setenv("VELOTRINE_APPROVALS_LOG", (folder / "approvals.jsonl").c_str(), 1);
    }
    void TearDown() override {
        PaymentLog::flush();
        unsetenv("VELOTRINE_APPROVALS_LOG");
        unsetenv("VELOTRINE_GUARD_TIMEOUT");
        QTest::qWait(10); // lets closed panels be deleted
    }

    ApprovalServices services(DesktopNotifications* notifications, std::optional<QRectF> mirror = std::nullopt) {
        return {&SystemClock::shared(), &sound, notifications, [mirror] { return mirror; },
                [] { return std::optional<QRectF>(QRectF(0, 0, 1440, 900)); },
                [] { return Brand::markImage(VELOTRINE_BUNDLE "/Contents/Resources"); }};
    }

    static ApprovalPrompt* shown() {
        return ApprovalPrompt::open().empty() ? nullptr : ApprovalPrompt::open().back().get();
    }
    static void press(QWidget* target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
    }

    testing::TemporaryFolder folder;
    RecordingSound sound;
};

TEST_F(ApprovalPanelTest, ThePanelShowsTheQuestionAsPlainTextAndDrawsToTheLayout) {
    ApprovalRequest markup{"<h1>Approve</h1>", "tap \u201C<i>Pay</i>\u201D", "<h1>€1</h1>", ""};
    PromptModel model(SystemClock::shared().now() + 50s, SystemClock::shared());
    ApprovalView view(markup, model, [] {}, [] {}, Brand::markImage(VELOTRINE_BUNDLE "/Contents/Resources"));
    QImage image = testing::render(view);
    EXPECT_EQ(view.size(), QSize(460, 300));
    EXPECT_EQ(view.titleLabel().text().toStdString(), markup.title);
    EXPECT_EQ(view.bodyLabel().text().toStdString(),
              "Your AI wants to tap \u201C<i>Pay</i>\u201D on your iPhone. The screen shows <h1>€1</h1>.");
    EXPECT_EQ(view.countdownLabel().text().toStdString(), "No answer in 49 s means no");
    // Markup stays text: the title is one line of its own font, not a large heading.
    EXPECT_EQ(view.titleLabel().height(), view.titleLabel().heightForWidth(10000));
    EXPECT_EQ(view.titleLabel().height(), static_cast<int>(std::ceil(QFontMetricsF(Brand::sans(22, QFont::Bold)).height())));

    // The mark in the top-left corner inside the 24-point margin, white all around it.
    auto* mark = view.findChild<MarkLabel*>();
    ASSERT_TRUE(mark && mark->isVisibleTo(&view));
    EXPECT_EQ(mark->geometry(), QRect(24, 24, 22, 22));
    EXPECT_TRUE(testing::near(testing::pixel(image, {27, 35}), Brand::ultramarine, 10)) << testing::name(testing::pixel(image, {27, 35}));
    EXPECT_TRUE(testing::near(testing::pixel(image, {12, 12}), Brand::white, 0));
    EXPECT_EQ(view.titleLabel().x(), 24);
    EXPECT_EQ(view.titleLabel().y(), 24 + 22 + 16);
    EXPECT_EQ(view.countdownLabel().geometry().right() + 1, 460 - 24);
    // Deny, then Approve, against the bottom-right corner; Approve dimmed until armed.
    EXPECT_EQ(view.approveButton().geometry().right() + 1, 460 - 24);
    EXPECT_EQ(view.approveButton().geometry().bottom() + 1, 300 - 24);
    EXPECT_EQ(view.denyButton().geometry().right() + 1 + 10, view.approveButton().x());
    EXPECT_FALSE(view.approveButton().isEnabled());
    QColor approve = testing::pixel(image, QPointF(view.approveButton().x() + 4, view.approveButton().geometry().center().y()));
    EXPECT_TRUE(testing::near(approve, testing::overWhite(Brand::ultramarine, 0.4), 3)) << testing::name(approve);
}

TEST_F(ApprovalPanelTest, NothingButAClickOnAnArmedApproveApprovesAndEscapeDeniesAtOnce) {
    RecordingNotifications notifications;
    std::vector<ApprovalAnswer> answers;
    auto prompt = std::make_shared<ApprovalPrompt>(transferQuestion, SystemClock::shared().now() + 50s, services(&notifications),
                                                   [&](ApprovalAnswer answer) { answers.push_back(answer); });
    prompt->show();
    ApprovalView* view = prompt->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(prompt->panel()->windowTitle(), "Velotrine: approve a payment");
    EXPECT_EQ(sound.played, std::vector<std::string>{"message-new-instant"});
    ASSERT_EQ(notifications.posted.size(), 1u);
    EXPECT_EQ(notifications.posted[0], (std::vector<std::string>{prompt->notificationID(), transferQuestion.title,
                                                                  "Your AI wants to tap \u201CConfirm\u201D on your iPhone. "
                                                                  "Answer in the Velotrine window."}));

    // Unarmed: a click on Approve, Return and Space (also on a focused Deny) do nothing.
    QTest::mouseClick(&view->approveButton(), Qt::LeftButton);
    view->denyButton().setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        press(view, key);
        press(&view->denyButton(), key);
    }
    EXPECT_TRUE(answers.empty());
    // Armed after a second: still no key approves, a click does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->approveButton().isEnabled(); }, 3000));
    press(view, Qt::Key_Return);
    EXPECT_TRUE(answers.empty());
    QTest::mouseClick(&view->approveButton(), Qt::LeftButton);
    EXPECT_EQ(answers, std::vector<ApprovalAnswer>{ApprovalAnswer::approve});
    EXPECT_TRUE(ApprovalPrompt::open().empty());
    EXPECT_EQ(notifications.removed, std::vector<std::string>{prompt->notificationID()});

    for (const char* how : {"escape", "window closed"}) {
        answers.clear();
        auto next = std::make_shared<ApprovalPrompt>(transferQuestion, SystemClock::shared().now() + 50s, services(nullptr),
                                                     [&](ApprovalAnswer answer) { answers.push_back(answer); });
        next->show();
        if (std::string(how) == "escape") {
            press(next->view(), Qt::Key_Escape);
        } else {
            next->panel()->close();
            QTest::qWait(10);
        }
        EXPECT_EQ(answers, std::vector<ApprovalAnswer>{ApprovalAnswer::deny}) << how;
        EXPECT_TRUE(ApprovalPrompt::open().empty()) << how;
    }
}

TEST_F(ApprovalPanelTest, ThePanelMovesAsideOfTheMirroringWindowAndCountsDown) {
    auto prompt = std::make_shared<ApprovalPrompt>(transferQuestion, SystemClock::shared().now() + 50s,
                                                   services(nullptr, QRectF(400, 100, 400, 700)), [](ApprovalAnswer) {});
    prompt->show();
    EXPECT_EQ(prompt->panel()->pos(), QPoint(848, 150));
    int first = prompt->model()->secondsLeft();
    EXPECT_TRUE(first == 50 || first == 49) << first;
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt->model()->secondsLeft() <= first - 2; }, 4000));
    EXPECT_EQ(prompt->view()->countdownLabel().text(), ApprovalView::countdown(prompt->model()->secondsLeft()));
    prompt->close();
    prompt->close(); // twice is harmless
    EXPECT_TRUE(ApprovalPrompt::open().empty());
}

TEST_F(ApprovalPanelTest, ADeadlineAlreadyPastShowsThePanelAndClosesItAtOnce) {
    RecordingNotifications notifications;
    ApprovalPanelAsker asker(services(&notifications));
    std::atomic<bool> done{false};
    ApprovalAnswer answer = ApprovalAnswer::approve;
    std::thread asking([&] {
        answer = asker.ask(transferQuestion, SystemClock::shared().now() - 1s);
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.load() && notifications.removed.size() == 1; }, 5000));
    asking.join();
    EXPECT_EQ(answer, ApprovalAnswer::timeout);
    EXPECT_EQ(notifications.posted.size(), 1u);
    EXPECT_TRUE(ApprovalPrompt::open().empty());
}

// The gate in real time, with the panel as its asker: one held tap on the transfer's Confirm.
class GateWithPanelTest : public ApprovalPanelTest {
protected:
    struct Outcome {
        HTTPResponse response;
        int performed = 0;
    };
    // Runs the tap on a request thread; `owner` acts on the panel on the main thread meanwhile.
    Outcome tap(ApprovalPanelAsker& asker, const std::function<void(ApprovalPrompt&)>& owner) {
        FileDefaults defaults(folder / "defaults.json");
        PaymentGate gate(defaults, asker, SystemClock::shared(), std::make_unique<FairTurnstile>());
        PhoneAction tapOnConfirm;
        tapOnConfirm.kind = PhoneAction::Kind::tap;
        tapOnConfirm.at = {164.0 / PaymentFixtures::frame.width, 2275.0 / PaymentFixtures::frame.height};
        const PaymentGate::Frame frame{PaymentFixtures::transfer(), PaymentFixtures::frame};
        testing::ScriptedPhone phone({frame, frame}, PaymentGate::parkingSpot); // before and after the answer
        Outcome outcome;
        std::atomic<bool> done{false};
        std::thread requestThread([&] {
            outcome.response = gate.run(tapOnConfirm, phone, [&] {
                ++outcome.performed;
                return HTTPResponse::json(Json{{"ok", true}});
            });
            done = true;
        });
        if (QTest::qWaitFor([] { return shown() != nullptr; }, 5000)) owner(*shown());
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        requestThread.join();
        QTest::qWait(10);
        EXPECT_TRUE(ApprovalPrompt::open().empty());
        return outcome;
    }
    static std::string error(const HTTPResponse& response) { return Json::parse(response.body).value("error", ""); }

    const std::string about = "tap \u201CConfirm\u201D: €25.00 to Dana Reed (also on screen: €0.00)";
};

TEST_F(GateWithPanelTest, TheOwnersAnswersReachTheGate) {
    struct Case {
        const char* name;
        const char* timeout; // VELOTRINE_GUARD_TIMEOUT
        std::function<void(ApprovalPrompt&)> owner;
        int status;
        std::string message; // empty: the tap ran
    } cases[] = {
        {"approved after a second", nullptr,
         [](ApprovalPrompt& prompt) {
             QTest::mouseClick(&prompt.view()->approveButton(), Qt::LeftButton); // too early: nothing
             EXPECT_FALSE(prompt.model()->armed());
             ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.model()->armed(); }, 3000));
             QTest::mouseClick(&prompt.view()->approveButton(), Qt::LeftButton);
         },
         200, ""},
        {"denied", nullptr, [](ApprovalPrompt& prompt) { QTest::mouseClick(&prompt.view()->denyButton(), Qt::LeftButton); }, 403,
         "The owner denied this on their Mac (" + about + "). Don't retry this payment."},
        {"not answered", "3", [](ApprovalPrompt&) {}, 403,
         "Not done: the owner didn't answer the payment request on their Mac within 3 seconds (" + about +
             "), so it counts as a no. Repeat the action only if the owner asks you to."},
    };
    for (const auto& c : cases) {
        if (c.timeout) {
            setenv("VELOTRINE_GUARD_TIMEOUT", c.timeout, 1);
        } else {
            unsetenv("VELOTRINE_GUARD_TIMEOUT");
        }
        RecordingNotifications notifications;
        ApprovalPanelAsker asker(services(&notifications));
        std::vector<std::string> texts;
        Outcome outcome = tap(asker, [&](ApprovalPrompt& prompt) {
            texts = {prompt.view()->titleLabel().text().toStdString(), prompt.view()->bodyLabel().text().toStdString()};
            c.owner(prompt);
        });
        EXPECT_EQ(texts, (std::vector<std::string>{"Approve €25.00 to Dana Reed?",
                                                   "Your AI wants to tap \u201CConfirm\u201D on your iPhone. The screen shows "
                                                   "€25.00 to Dana Reed (also on screen: €0.00)."}))
            << c.name;
        EXPECT_EQ(outcome.response.status, c.status) << c.name;
        EXPECT_EQ(outcome.performed, c.message.empty() ? 1 : 0) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(error(outcome.response), c.message) << c.name;
        }
        ASSERT_EQ(notifications.posted.size(), 1u) << c.name;
        EXPECT_EQ(notifications.removed, std::vector<std::string>{notifications.posted[0][0]}) << c.name;
    }
}

// The gate and the panel on the private X server, where keys reach the panel through the window
// that has the focus, as the owner's keyboard does.
class GateWithPanelOnX11Test : public GateWithPanelTest {
protected:
    void SetUp() override {
        if (!testing::ensureX11Application()) GTEST_SKIP() << "needs a process of its own on the private X server";
        GateWithPanelTest::SetUp();
    }
};

TEST_F(GateWithPanelOnX11Test, NoKeyOnAnyFocusApprovesAndOnlyAClickAfterASecondDoes) {
    struct Case {
        const char* name;
        void (*owner)(QWidget& window, QWidget& yes, const std::function<bool()>& armed);
        int status;
    } cases[] = {
        {"every key on every focus", testing::everyKeyOnEveryFocus, 403},
        {"a click before a second, then one after", testing::clickBeforeAndAfterArming, 200},
    };
    for (const auto& c : cases) {
        ApprovalPanelAsker asker(services(nullptr));
        Outcome outcome = tap(asker, [&](ApprovalPrompt& prompt) {
            c.owner(*prompt.panel(), prompt.view()->approveButton(), [&] { return prompt.model() && prompt.model()->armed(); });
        });
        EXPECT_EQ(outcome.response.status, c.status) << c.name;
        EXPECT_EQ(outcome.performed, c.status == 200 ? 1 : 0) << c.name;
    }
}

TEST_F(GateWithPanelOnX11Test, ThePanelShowsOnEveryWorkspaceAboveOtherWindows) {
    testing::RootMessages root;
    auto prompt = std::make_shared<ApprovalPrompt>(transferQuestion, SystemClock::shared().now() + 50s, services(nullptr),
                                                   [](ApprovalAnswer) {});
    prompt->show();
    QWidget& panel = *prompt->panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    testing::expectOnEveryWorkspaceAndAbove(panel);
    // A window manager that already manages the window takes its states only from requests.
    const std::uint32_t fromApplication = 1, add = 1, allDesktops = 0xFFFFFFFF;
    EXPECT_TRUE(QTest::qWaitFor([&] { return root.about(panel).size() >= 2; }, 5000));
    EXPECT_EQ(root.about(panel),
              (std::vector<testing::RootMessages::Message>{
                  {"_NET_WM_STATE", {add, testing::atom("_NET_WM_STATE_STICKY"), testing::atom("_NET_WM_STATE_ABOVE"), fromApplication}},
                  {"_NET_WM_DESKTOP", {allDesktops, fromApplication, 0, 0}}}));
    prompt->close();
}

// A private session bus with python3-dbusmock playing the desktop's notification server.
class NotificationServer {
public:
    explicit NotificationServer(const testing::TemporaryFolder& folder) : log_(folder / "notifications.log") {
        bus_ = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
            "/usr/bin/dbus-daemon", "--session", "--nofork", "--address=unix:path=" + (folder / "bus"), "--print-address=1"});
        auto address = bus_->readLine();
        if (!address) return;
        setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
        mock_ = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
            "/usr/bin/python3", "-m", "dbusmock", "--session", "-t", "notification_daemon", "-l", log_});
        auto connection = sdbus::createSessionBusConnection();
        auto daemon = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        for (int i = 0; i < 500 && !ready_; ++i) {
            daemon->callMethod("NameHasOwner").onInterface("org.freedesktop.DBus").withArguments(std::string("org.freedesktop.Notifications")).storeResultsTo(ready_);
            if (!ready_) std::this_thread::sleep_for(20ms);
        }
    }
    ~NotificationServer() {
        mock_.reset();
        bus_.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    bool ready() const { return ready_; }
    std::string log() const { return Files::read(log_).value_or(""); }
    // Waits, handling the main thread's events, until the log holds `text`.
    bool logs(const std::string& text) const {
        return QTest::qWaitFor([&] { return log().find(text) != std::string::npos; }, 10000);
    }

private:
    std::string log_;
    std::unique_ptr<testing::ChildProcess> bus_;
    std::unique_ptr<testing::ChildProcess> mock_;
    bool ready_ = false;
};

TEST_F(ApprovalPanelTest, EachQuestionsNotificationIsPostedAndClosedOnTheNotificationServer) {
    NotificationServer server(folder);
    ASSERT_TRUE(server.ready()) << "python3-dbusmock did not come up";
    FreedesktopNotifications notifications;
    ApprovalPanelAsker asker(services(&notifications));
    // The what holds markup; the server reads markup in bodies, so it gets the text escaped.
    const std::vector<ApprovalRequest> questions{
        {"Approve €25.00 to Dana Reed?", "tap \u201C<b>Pay</b>\u201D", "€25.00 to Dana Reed", ""},
        {"Approve €9.99 a month?", "press Return", "€9.99 a month", ""},
    };
    for (std::size_t n = 0; n < questions.size(); ++n) {
        std::atomic<bool> done{false};
        std::thread asking([&] {
            EXPECT_EQ(asker.ask(questions[n], SystemClock::shared().now() + 30s), ApprovalAnswer::deny);
            done = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([] { return shown() != nullptr; }, 5000));
        const std::string id = std::to_string(n + 1); // the server numbers its notifications from 1
        EXPECT_TRUE(server.logs("Notify \"Velotrine\" 0 \"\" \"" + questions[n].title + "\""));
        EXPECT_EQ(server.log().find("CloseNotification " + id), std::string::npos) << "closed only once answered";
        QTest::mouseClick(&shown()->view()->denyButton(), Qt::LeftButton);
        EXPECT_TRUE(server.logs("CloseNotification " + id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000));
        asking.join();
    }
    std::string log = server.log();
    EXPECT_NE(log.find("Your AI wants to tap \u201C&lt;b&gt;Pay&lt;/b&gt;\u201D on your iPhone. Answer in the Velotrine window."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("{\"suppress-sound\": True}"), std::string::npos) << log;
    EXPECT_EQ(log.find("CloseNotification 2"), log.rfind("CloseNotification")) << "each close takes only its own\n" << log;
}

} // namespace
} // namespace velotrine
