// Reading JSON from outside: one object or nothing, and nothing deeper than the fixed limit.
#include <gtest/gtest.h>

#include "support/NestedJson.h"
#include "util/JsonReader.h"

namespace velotrine {
namespace {

using testing::nestedJson;

struct ReadCase {
    std::string name;
    std::string text;
    std::optional<Json> object;
};

void expectReads(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) EXPECT_EQ(JsonReader::object(c.text), c.object) << c.name;
}

TEST(JsonReaderTest, ReadsOneObjectAndNothingElse) {
    expectReads({
        {"object", R"( {"a":[1,{"b":"x"}]} )", Json{{"a", Json::array({1, Json{{"b", "x"}}})}}},
        {"empty text", "", std::nullopt},
        {"array", "[1]", std::nullopt},
        {"string", "\"text\"", std::nullopt},
        {"not JSON", "{a:1}", std::nullopt},
        {"text after the value", R"({"a":1} {})", std::nullopt},
        {"comment", "{\"a\":1} // mine", std::nullopt},
        {"invalid UTF-8", "{\"a\":\"\xff\"}", std::nullopt},
    });
}

TEST(JsonReaderTest, NestingBeyondTheLimitIsUnreadable) {
    const int limit = JsonReader::deepestNesting;
    const std::string atLimit = nestedJson(limit - 1);
    const std::string pastLimit = nestedJson(limit);
    expectReads({
        {"objects at the limit", nestedJson(limit, R"({"a":)", "1", "}"), Json::parse(nestedJson(limit, R"({"a":)", "1", "}"))},
        {"objects past the limit", nestedJson(limit + 1, R"({"a":)", "1", "}"), std::nullopt},
        {"arrays at the limit", R"({"a":)" + atLimit + "}", Json{{"a", Json::parse(atLimit)}}},
        {"arrays past the limit", R"({"a":)" + pastLimit + "}", std::nullopt},
        {"a million levels", R"({"a":)" + nestedJson(1'000'000) + "}", std::nullopt},
        {"a million objects", nestedJson(1'000'000, R"({"a":)", "1", "}"), std::nullopt},
        // Brackets inside strings are text, and an escaped backslash does not escape the closing quote.
        {"brackets in a string", R"({"a":"\")" + std::string(limit + 1, '[') + R"("})",
         Json{{"a", "\"" + std::string(limit + 1, '[')}}},
        {"escaped backslash", R"({"a":"\\","b":)" + pastLimit + "}", std::nullopt},
    });
}

} // namespace
} // namespace velotrine
