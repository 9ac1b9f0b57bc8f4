// Which input action a request stands for, with which point, and where it leaves the pointer.
#include <gtest/gtest.h>

#include "payments/GateRequest.h"

namespace velotrine {
namespace {

using PaymentGuard::Kind;

struct Expected {
    Expected(Kind kind, std::optional<double> x = {}, std::optional<double> y = {}, std::optional<double> x2 = {},
             std::optional<double> y2 = {}, std::optional<std::string> text = {}, bool quiet = false)
        : kind(kind), x(x), y(y), x2(x2), y2(y2), text(std::move(text)), quiet(quiet) {}
    Kind kind;
    std::optional<double> x, y, x2, y2;
    std::optional<std::string> text;
    bool quiet;
};

TEST(GateRequestTest, RequestsBecomeActions) {
    const PaymentGuard::Size frame{1170, 2532};
    const ScreenPoint pointer{0.4, 0.6};
    const auto none = std::nullopt;
    struct Case {
        const char* path;
        const char* body;
        std::optional<PaymentGuard::Size> frame;
        std::optional<Expected> action;
    } cases[] = {
        {"/tap", R"({"x":0.5,"y":0.25,"fraction":true})", none, Expected{Kind::tap, 0.5, 0.25}},
        {"/tap", R"({"x":585,"y":1266})", none, Expected{Kind::tap}}, // pixels need the frame
        {"/tap", R"({"x":585,"y":1266})", frame, Expected{Kind::tap, 0.5, 0.5}},
        {"/tap", R"({"x":231,"y":500,"maxEdge":1000})", frame, Expected{Kind::tap, 0.5, 0.5}}, // 462 x 1000
        {"/tap", R"({"x":100,"y":100,"width":200,"height":400})", frame, Expected{Kind::tap, 0.5, 0.25}},
        {"/tap", R"({"x":100,"y":100,"width":0})", frame, Expected{Kind::tap}},       // no division by zero
        {"/tap", R"({"x":100,"y":100,"maxEdge":0.0001})", frame, Expected{Kind::tap}}, // rounds to 0 x 0
        {"/tap", R"({"x":100,"y":100})", PaymentGuard::Size{0, 2532}, Expected{Kind::tap}},
        {"/tap", R"({"x":"1","y":2,"fraction":true})", frame, Expected{Kind::tap}},
        {"/swipe", R"({"x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4,"fraction":true})", none, Expected{Kind::swipe, 0.1, 0.2, 0.3, 0.4}},
        {"/swipe", R"({"x1":117,"y1":1266,"x2":1170})", frame, Expected{Kind::swipe, 0.1, 0.5}},
        {"/nudge", R"({"click":true})", none, Expected{Kind::tap, 0.4, 0.6}},
        {"/nudge", R"({"click":true,"dx":0,"dy":2.5})", none, Expected{Kind::tap, 0.4, 0.6}},
        {"/nudge", R"({"click":true,"dx":3})", none, Expected{Kind::tap}},
        {"/nudge", R"({"click":true,"dy":-2.0})", none, Expected{Kind::tap}},
        {"/nudge", R"({"click":"yes"})", none, none},
        {"/nudge", R"({"dx":5})", none, none},
        {"/type", R"({"text":"rent"})", none, Expected{Kind::type, none, none, none, none, "rent", true}},
        {"/type", R"({"text":"rent\n"})", none, Expected{Kind::type, none, none, none, none, "rent\n", false}},
        {"/type", R"({"text":"a\rb"})", none, Expected{Kind::type, none, none, none, none, "a\rb", false}},
        {"/type", R"({"text":5})", none, Expected{Kind::type, none, none, none, none, "", true}},
        {"/key", R"({"key":"Return"})", none, Expected{Kind::enter}},
        {"/key", R"({"key":"ENTER","modifiers":["cmd"]})", none, Expected{Kind::enter}},
        {"/key", R"({"key":"space"})", none, Expected{Kind::enter, none, none, none, none, none, true}},
        {"/key", R"({"key":"Space","modifiers":[]})", none, Expected{Kind::enter, none, none, none, none, none, true}},
        {"/key", R"({"key":"space","modifiers":"shift"})", none, Expected{Kind::enter, none, none, none, none, none, true}},
        {"/key", R"({"key":"space","modifiers":["shift"]})", none, none},
        {"/key", R"({"key":"tab"})", none, none},
        {"/key", R"({"key":7})", none, none},
        {"/move", R"({"x":0.5,"y":0.5,"fraction":true})", none, none},
        {"/home", "{}", none, none},
    };
    for (const auto& c : cases) {
        auto found = GateRequest::action(c.path, Json::parse(c.body), c.frame, pointer);
        std::string name = std::string(c.path) + " " + c.body;
        ASSERT_EQ(found.has_value(), c.action.has_value()) << name;
        if (!found) continue;
        const auto& want = *c.action;
        EXPECT_EQ(found->action.kind, want.kind) << name;
        EXPECT_EQ(found->action.x, want.x) << name;
        EXPECT_EQ(found->action.y, want.y) << name;
        EXPECT_EQ(found->action.x2, want.x2) << name;
        EXPECT_EQ(found->action.y2, want.y2) << name;
        EXPECT_EQ(found->action.text, want.text) << name;
        EXPECT_EQ(found->quiet, want.quiet) << name;
    }
}

TEST(GateRequestTest, SuccessfulRequestsMoveThePointer) {
    const ScreenPoint before{0.4, 0.6};
    struct Case {
        const char* path;
        const char* body;
        std::optional<ScreenPoint> after;
    } cases[] = {
        {"/tap", R"({"x":0.1,"y":0.2,"fraction":true})", ScreenPoint{0.1, 0.2}},
        {"/move", R"({"x":0.3,"y":0.7,"fraction":true})", ScreenPoint{0.3, 0.7}},
        {"/tap", R"({"x":10,"y":20})", std::nullopt},
        {"/move", R"({"x":0.3,"fraction":true})", std::nullopt},
        {"/swipe", R"({"x1":0,"y1":0,"x2":0.9,"y2":0.8,"fraction":true})", ScreenPoint{0.9, 0.8}},
        {"/swipe", R"({"x1":0,"y1":0,"x2":900,"y2":800})", std::nullopt},
        {"/nudge", R"({"dx":4,"click":true})", std::nullopt},
        {"/nudge", R"({"dx":0,"dy":0.5,"click":true})", before},
        {"/type", R"({"text":"x"})", before},
        {"/key", R"({"key":"enter"})", before},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GateRequest::track(c.path, Json::parse(c.body), before), c.after) << c.path << " " << c.body;
    }
}

} // namespace
} // namespace velotrine
