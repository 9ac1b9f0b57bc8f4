// The wire form of JSON answers, byte for byte.
#include <gtest/gtest.h>

#include <cmath>

#include "support/NestedJson.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

struct WireCase {
    const char* name;
    Json value;
    const char* expected;
};

TEST(JsonWriterTest, WritesTheEngineWireForm) {
    const WireCase cases[] = {
        {"sorted keys", Json{{"ok", true}, {"device", "a"}, {"b", 1}}, R"({"b":1,"device":"a","ok":true})"},
        {"solidus escaped", Json{{"path", "/tmp/x"}}, R"({"path":"\/tmp\/x"})"},
        {"whole double", Json{{"w", 3.0}, {"h", -2.0}}, R"({"h":-2,"w":3})"},
        {"fraction kept", Json{{"conf", static_cast<double>(0.3f)}}, R"({"conf":0.30000001192092896})"},
        {"huge double", Json{{"v", 1e300}}, R"({"v":1e+300})"},
        {"nested", Json{{"a", Json::array({1.0, Json{{"z", 0.5}}})}}, R"({"a":[1,{"z":0.5}]})"},
        {"invalid utf-8", Json{{"t", std::string("a\xff" "b")}}, "{\"t\":\"a\xef\xbf\xbd" "b\"}"},
        {"unicode as is", Json{{"t", "“Pixel”"}}, R"({"t":"“Pixel”"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::wire(c.value), c.expected) << c.name;
}

TEST(JsonWriterTest, NonFiniteNumbersCannotBeWritten) {
    EXPECT_FALSE(JsonWriter::write(Json{{"x", std::nan("")}}));
    EXPECT_FALSE(JsonWriter::write(Json::array({1, HUGE_VAL})));
    EXPECT_EQ(JsonWriter::wire(Json{{"x", -HUGE_VAL}}), "");
}

// Arrays inside one another, built without copies (a copy of a deep value recurses).
Json nestedArrays(int levels) {
    Json value = Json::array();
    for (int level = 1; level < levels; ++level) {
        Json outer = Json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

TEST(JsonWriterTest, ValuesDeeperThanTheLimitCannotBeWritten) {
    const int limit = JsonWriter::deepestNesting;
    EXPECT_EQ(JsonWriter::wire(nestedArrays(limit)), testing::nestedJson(limit));
    EXPECT_FALSE(JsonWriter::write(nestedArrays(limit + 1), JsonWriter::Style::pretty));
    Json body = Json::object();
    body["host"] = nestedArrays(1'000'000); // and destroying it must not recurse either
    EXPECT_EQ(JsonWriter::wire(body), "");
}

// Members set into a written object give the bytes of the object written with them, wherever
// their keys fall among the others.
TEST(JsonWriterTest, MembersSetIntoAWrittenObjectGiveTheWrittenBytes) {
    const Json added{{"app", "Velotrine"}, {"paused", false}, {"version", "1.0/2"}};
    const Json objects[] = {
        Json::object(),
        Json{{"error", "not found"}},
        Json{{"a", 1}, {"b", Json::array({Json{{"c,}", "]"}}, 2.5})}, {"q", "say \"hi\", {ok}"}, {"z", nullptr}},
        Json{{"paused", true}, {"pause", 1}, {"pausedX", 2}},  // one key replaced, its neighbours kept
        Json{{"path/to", Json{{"x/y", "/"}}}, {"devices", Json::array()}}, // escaped solidi in keys
        Json{{"zz", "last"}, {"\u00e9t\u00e9", "after every ASCII key"}},
    };
    for (const Json& object : objects) {
        Json expected = object;
        expected.update(added);
        const auto text = JsonWriter::wire(object);
        EXPECT_EQ(JsonWriter::withMembers(text, added), JsonWriter::wire(expected)) << text;
    }
}

TEST(JsonWriterTest, MembersAreNotSetIntoTextsOfAnotherForm) {
    const Json added{{"app", "Velotrine"}};
    for (const char* text : {"", "[]", "{", "{\"a\":1", "{\"a\":1}x", "{ \"a\":1}", "{\"b\":1,\"a\":2}",
                             "{\"a\":1,}", "{\"a\":1,\"a\":2}", "{\"a\\n\":1}", "\"text\"", "{\"a\":{\"b\":1}"})
        EXPECT_EQ(JsonWriter::withMembers(text, added), std::nullopt) << text;
}

TEST(JsonWriterTest, PrettyFormHasOneMemberALine) {
    auto text = JsonWriter::write(Json{{"b", Json::array({1})}, {"a", "x:y"}}, JsonWriter::Style::pretty);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\n  \"a\" : \"x:y\",\n  \"b\" : [\n    1\n  ]\n}");
}

TEST(JsonWriterTest, PrettyFormKeepsSlashes) {
    EXPECT_EQ(JsonWriter::write(Json{{"command", "/a/b"}}, JsonWriter::Style::pretty), "{\n  \"command\" : \"/a/b\"\n}");
}

} // namespace
} // namespace velotrine
