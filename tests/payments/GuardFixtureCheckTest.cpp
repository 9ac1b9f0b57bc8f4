// "--guard-check" run on the built program: the decisions for recorded screens, and unusable files.
#include <gtest/gtest.h>

#include <sstream>

#include "payments/GuardFixtureCheck.h"
#include "support/NestedJson.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

testing::ToolRun runGuardCheck(const std::optional<std::string>& path) {
    std::vector<std::string> args{"--guard-check"};
    if (path) args.push_back(*path);
    return testing::runToCompletion(args);
}

TEST(GuardFixtureCheckTest, PrintsTheDecisionsForEachScreen) {
    auto outcome = runGuardCheck(std::string(VELOTRINE_FIXTURES) + "/payments/screens.json");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    ASSERT_FALSE(outcome.out.empty());
    EXPECT_EQ(outcome.out.back(), '\n');
    Json expected = Json::parse(R"json([
      {"name": "transfer", "paymentScreen": true, "key": "a=€0.00|€25.00;p=danareed",
       "summary": "€25.00 to Dana Reed (also on screen: €0.00)", "title": "Approve €25.00 to Dana Reed?",
       "why": ["\"Confirm\" on a payment screen showing €25.00", null, "Enter on a payment screen showing €25.00",
               "an unlabelled spot on a payment screen showing €25.00"]},
      {"name": "shopping list", "paymentScreen": false, "key": "a=€1.20|€3.70;p=rent",
       "summary": "€1.20, €3.70 (to rent?)", "title": "Approve a payment? Screen shows €1.20 and €3.70",
       "why": [null, null]},
      {"name": "pay button, no frame", "paymentScreen": true, "key": "a=€12.50;p=", "summary": "€12.50",
       "title": "Approve a payment of €12.50?", "why": ["an unlabelled spot on a payment screen showing €12.50"]},
      {"name": "no checks", "paymentScreen": false, "key": "a=;p=", "summary": "no amount shown",
       "title": "Approve a payment?", "why": []}
    ])json");
    EXPECT_EQ(Json::parse(outcome.out), expected);
    EXPECT_LT(outcome.out.find("\"key\""), outcome.out.find("\"name\"")) << "keys sorted";
}

TEST(GuardFixtureCheckTest, UnusableFilesAreReportedWithStatusTwo) {
    testing::TemporaryFolder folder;
    struct Case {
        const char* name;
        std::optional<std::string> contents; // nothing: no file at all
    } cases[] = {
        {"missing", std::nullopt},
        {"not JSON", "{cases"},
        {"a list", "[]"},
        {"no cases", R"({"screens": []})"},
        {"cases not a list", R"({"cases": {}})"},
        {"a case not an object", R"({"cases": [{}, 3]})"},
    };
    for (const auto& c : cases) {
        std::string path = folder / (std::string(c.name) + ".json");
        if (c.contents) {
            ASSERT_FALSE(Files::writeAtomically(path, *c.contents));
        }
        std::ostringstream out, err;
        EXPECT_EQ(PaymentGuard::checkFixtures(path, out, err), 2) << c.name;
        EXPECT_EQ(out.str(), "") << c.name;
        EXPECT_EQ(err.str(), "can't read " + path + "\n") << c.name;
    }
    auto noFile = runGuardCheck(std::nullopt);
    EXPECT_EQ(noFile.status, 2);
    EXPECT_EQ(noFile.err, "usage: VelotrineApp --guard-check <fixtures.json>\n");
    EXPECT_EQ(noFile.out, "");
    auto bad = runGuardCheck(folder / "not JSON.json");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "can't read " + folder / "not JSON.json" + "\n");
}

TEST(GuardFixtureCheckTest, AFileNestedTooDeepCannotBeRead) {
    testing::TemporaryFolder folder;
    const std::string path = folder / "deep.json";
    ASSERT_FALSE(Files::writeAtomically(path, R"({"cases": [{"name": "deep", "ocr": )" + testing::nestedJson(1'000'000) + "}]}"));
    auto outcome = runGuardCheck(path);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "can't read " + path + "\n");
    EXPECT_EQ(outcome.out, "");
}

TEST(GuardFixtureCheckTest, EmptyCasesAndBadValuesTakeTheDefaults) {
    testing::TemporaryFolder folder;
    std::string path = folder / "cases.json";
    ASSERT_FALSE(Files::writeAtomically(path, R"({"cases": [{"name": 5, "ocr": "none", "frame": [1, 2],
        "checks": [{"action": "tap"}, {"action": {"kind": "Enter"}}, 7]},
      {"ocr": [{"text": "Pay €12.50", "conf": 0.3, "x": 80, "y": 2200, "w": 240, "h": 50}, "stray"],
       "frame": {"w": 1170, "h": "tall"}, "checks": [{"action": {"kind": "tap", "x": 0.1, "y": 0.87}}]}]})"));
    std::ostringstream out, err;
    ASSERT_EQ(PaymentGuard::checkFixtures(path, out, err), 0);
    Json results = Json::parse(out.str());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["name"], "");
    EXPECT_EQ(results[0]["why"], Json::parse("[null, null, null]"));
    EXPECT_EQ(results[1]["paymentScreen"], false) << "the line at confidence 0.3 takes no part";
    EXPECT_EQ(results[1]["why"], Json::parse("[null]"));

    ASSERT_FALSE(Files::writeAtomically(path, R"({"cases": []})"));
    std::ostringstream empty, none;
    EXPECT_EQ(PaymentGuard::checkFixtures(path, empty, none), 0);
    EXPECT_EQ(Json::parse(empty.str()), Json::array());
}

} // namespace
} // namespace velotrine
