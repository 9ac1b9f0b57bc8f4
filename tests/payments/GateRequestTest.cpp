// Which input action the route table's reading stands for, with which point, and where it leaves the pointer.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "payments/GateRequest.h"

namespace velotrine {
namespace {

using PaymentGuard::Kind;
using ActionKind = PhoneAction::Kind;

struct Expected {
    Expected(Kind kind, std::optional<double> x = {}, std::optional<double> y = {}, std::optional<double> x2 = {},
             std::optional<double> y2 = {}, std::optional<std::string> text = {}, bool quiet = false)
        : kind(kind), x(x), y(y), x2(x2), y2(y2), text(std::move(text)), quiet(quiet) {}
    Kind kind;
    std::optional<double> x, y, x2, y2;
    std::optional<std::string> text;
    bool quiet;
};

PhoneAction reading(ActionKind kind) {
    PhoneAction action;
    action.kind = kind;
    return action;
}
PhoneAction at(ActionKind kind, double x, double y) {
    PhoneAction action = reading(kind);
    action.at = {x, y};
    return action;
}
PhoneAction swipe(PhoneInput::Point from, PhoneInput::Point to) {
    PhoneAction action = reading(ActionKind::swipe);
    action.at = from;
    action.to = to;
    return action;
}
PhoneAction nudge(int dx, int dy, bool click) {
    PhoneAction action = reading(ActionKind::nudge);
    action.dx = dx;
    action.dy = dy;
    action.click = click;
    return action;
}
PhoneAction typing(const std::string& text) {
    PhoneAction action = reading(ActionKind::type);
    action.text = text;
    action.strokes = Input::typed(text);
    return action;
}
PhoneAction pressing(Keymap::Stroke stroke) {
    PhoneAction action = reading(ActionKind::key);
    action.strokes = {stroke};
    return action;
}
PhoneAction key(const std::string& name, const std::vector<std::string>& modifiers = {}) {
    return pressing(Input::keyPress(name, modifiers));
}

TEST(GateRequestTest, ReadingsBecomeActions) {
    const ScreenPoint pointer{0.4, 0.6};
    const auto none = std::nullopt;
    struct Case {
        const char* name;
        PhoneAction read;
        std::optional<Expected> action;
    } cases[] = {
        {"tap", at(ActionKind::tap, 0.5, 0.25), Expected{Kind::tap, 0.5, 0.25}},
        {"swipe", swipe({0.1, 0.2}, {0.3, 0.4}), Expected{Kind::swipe, 0.1, 0.2, 0.3, 0.4}},
        {"clicking nudge", nudge(0, 0, true), Expected{Kind::tap, 0.4, 0.6}},
        {"moving, clicking nudge", nudge(3, 0, true), Expected{Kind::tap}},
        {"moving nudge", nudge(0, -2, false), none},
        {"typing", typing("rent"), Expected{Kind::type, none, none, none, none, "rent", true}},
        {"typing a line", typing("rent\n"), Expected{Kind::type, none, none, none, none, "rent\n", false}},
        {"Return", key("Return"), Expected{Kind::enter}},
        {"Enter with Command", key("ENTER", {"cmd"}), Expected{Kind::enter}},
        {"a line feed", key("\n"), Expected{Kind::enter}},
        {"a line feed with Shift", key("\n", {"shift"}), Expected{Kind::enter}},
        {"keypad Enter", pressing({0x58, 0}), Expected{Kind::enter}},
        {"space", key("space"), Expected{Kind::enter, none, none, none, none, none, true}},
        {"a blank", key(" "), Expected{Kind::enter, none, none, none, none, none, true}},
        {"space with Shift", key("Space", {"shift"}), none},
        {"a blank with Command", key(" ", {"cmd"}), none},
        {"tab", key("tab"), none},
        {"move", at(ActionKind::move, 0.5, 0.5), none},
        {"home", reading(ActionKind::home), none},
    };
    for (const auto& c : cases) {
        auto found = GateRequest::action(c.read, pointer);
        ASSERT_EQ(found.has_value(), c.action.has_value()) << c.name;
        if (!found) continue;
        const auto& want = *c.action;
        EXPECT_EQ(found->action.kind, want.kind) << c.name;
        EXPECT_EQ(found->action.x, want.x) << c.name;
        EXPECT_EQ(found->action.y, want.y) << c.name;
        EXPECT_EQ(found->action.x2, want.x2) << c.name;
        EXPECT_EQ(found->action.y2, want.y2) << c.name;
        EXPECT_EQ(found->action.text, want.text) << c.name;
        EXPECT_EQ(found->quiet, want.quiet) << c.name;
    }
}

TEST(GateRequestTest, PlayedActionsMoveThePointer) {
    const ScreenPoint before{0.4, 0.6};
    struct Case {
        const char* name;
        PhoneAction played;
        std::optional<ScreenPoint> after;
    } cases[] = {
        {"tap", at(ActionKind::tap, 0.1, 0.2), ScreenPoint{0.1, 0.2}},
        {"move", at(ActionKind::move, 0.3, 0.7), ScreenPoint{0.3, 0.7}},
        {"swipe", swipe({0, 0}, {0.9, 0.8}), ScreenPoint{0.9, 0.8}},
        {"moving nudge", nudge(4, 0, true), std::nullopt},
        {"clicking nudge", nudge(0, 0, true), before},
        {"typing", typing("x"), before},
        {"key", key("enter"), before},
        {"home", reading(ActionKind::home), before},
    };
    for (const auto& c : cases) EXPECT_EQ(GateRequest::track(c.played, before), c.after) << c.name;
}

} // namespace
} // namespace velotrine
