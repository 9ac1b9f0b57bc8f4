// Framing of engine requests: when a request is complete, and what it says.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/HTTPRequestParser.h"

namespace velotrine {
namespace {

TEST(HTTPRequestParserTest, CompleteRequests) {
    auto parsed = HTTPRequestParser::parse(
        "POST /tap?device=a&device=b&maxEdge HTTP/1.1\r\ncOnTeNt-LeNgTh: \t7 \r\n\r\n{\"x\":1}trailing");
    ASSERT_TRUE(parsed);
    const HTTPRequest& request = parsed->request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/tap");
    EXPECT_EQ(request.query.at("device"), "b");
    EXPECT_EQ(request.query.at("maxEdge"), "");
    EXPECT_EQ(request.body, (Json{{"x", 1}}));
}

TEST(HTTPRequestParserTest, IncompleteUntilEverythingHasArrived) {
    const char* cases[] = {
        "GET /status HTTP/1.1\r\nHost: x\r\n",                        // no blank line yet
        "GET\r\n\r\n",                                                 // one word: never a request
        "POST /type HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc",         // body not whole
        "GET /\xff HTTP/1.1\r\n\r\n",                                  // head is not UTF-8
    };
    for (const char* bytes : cases) EXPECT_FALSE(HTTPRequestParser::parse(bytes)) << bytes;
}

TEST(HTTPRequestParserTest, BodiesThatAreNoObjectAreEmpty) {
    const std::pair<const char*, Json> cases[] = {
        {"POST /a HTTP/1.1\r\nContent-Length: 7\r\n\r\n[1,2,3]", Json::object()},
        {"POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", Json::object()},
        {"POST /a HTTP/1.1\r\nContent-Length : 7\r\n\r\n{\"a\":1}", Json::object()},  // name with a blank: ignored
        {"POST /a HTTP/1.1\r\nContent-Length: -4\r\n\r\n{\"a\":1}", Json::object()},  // negative: no body
        {"POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n{}", Json::object()},
        {"POST /a HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 7\r\n\r\n{\"a\":1}", Json{{"a", 1}}},
    };
    for (const auto& [bytes, body] : cases) {
        auto parsed = HTTPRequestParser::parse(bytes);
        ASSERT_TRUE(parsed) << bytes;
        EXPECT_EQ(parsed->request.body, body) << bytes;
    }
}

TEST(HTTPRequestParserTest, PathsAreDecodedOrKeptRaw) {
    EXPECT_EQ(HTTPRequestParser::parse("GET /a%20b HTTP/1.1\r\n\r\n")->request.path, "/a b");
    auto raw = HTTPRequestParser::parse("GET /a\"b?x=1 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(raw->request.path, "/a\"b?x=1");
    EXPECT_TRUE(raw->request.query.empty());
    EXPECT_EQ(HTTPRequestParser::parse("get  /x\r\n\r\n")->request.method, "get");
}

TEST(HTTPRequestParserTest, KeepsTheHeadersTheLoopbackRuleNeeds) {
    auto parsed = HTTPRequestParser::parse("GET / HTTP/1.1\r\nHost: 127.0.0.1:7390\r\nOrigin: http://example.com\r\n\r\n");
    EXPECT_EQ(parsed->client.hosts, std::vector<std::string>{"127.0.0.1:7390"});
    EXPECT_EQ(parsed->client.origin, "http://example.com");
}

TEST(HTTPRequestParserTest, TheHeadIsReadBeforeItsBodyArrives) {
    const std::string bytes = "POST /tap HTTP/1.1\r\nOrigin: null\r\nContent-Length: 7\r\n\r\n{\"x\"";
    auto head = HTTPRequestParser::head(bytes);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->request.path, "/tap");
    EXPECT_EQ(head->client.origin, "null");
    EXPECT_FALSE(HTTPRequestParser::hasBody(*head, bytes));
    EXPECT_FALSE(HTTPRequestParser::parse(bytes));
    const std::string whole = bytes + ":1}";
    ASSERT_TRUE(HTTPRequestParser::hasBody(*head, whole));
    EXPECT_EQ(HTTPRequestParser::request(*head, whole).body, (Json{{"x", 1}}));
}

TEST(LoopbackPolicyTest, ReadsEveryOriginAndHostHeader) {
    const std::pair<const char*, ClientHeaders> cases[] = {
        {"GET / HTTP/1.1\r\nOrigin:\r\n", {"", {}}},
        {"GET / HTTP/1.1\r\nOrigin: \t\r\nHost: a:1\r\n", {"", {"a:1"}}},
        {"GET / HTTP/1.1\r\nHost: evil.example\r\nhOsT: 127.0.0.1:7390\r\n", {std::nullopt, {"evil.example", "127.0.0.1:7390"}}},
        {"GET / HTTP/1.1\r\n ORIGIN : x \r\n", {"x", {}}},
        {"GET / HTTP/1.1\r\nX: y\nHost: hidden\r\n", {std::nullopt, {"hidden"}}},
        {"Host: request-line HTTP/1.1\r\nAccept: */*", {std::nullopt, {}}},
    };
    for (const auto& [head, expected] : cases) {
        const ClientHeaders read = LoopbackPolicy::clientHeaders(head);
        EXPECT_EQ(read.origin, expected.origin) << head;
        EXPECT_EQ(read.hosts, expected.hosts) << head;
    }
}

TEST(LoopbackPolicyTest, RefusesBrowsersAndForeignHosts) {
    using Hosts = std::vector<std::string>;
    const std::pair<ClientHeaders, bool> cases[] = {
        {{}, false},
        {{std::nullopt, Hosts{"127.0.0.1:7390"}}, false},
        {{std::nullopt, Hosts{"LOCALHOST:7390"}}, false},
        {{std::nullopt, Hosts{"localhost:7391"}}, true},
        {{std::nullopt, Hosts{"evil.example:7390"}}, true},
        {{std::nullopt, Hosts{"127.0.0.1"}}, true},
        {{std::nullopt, Hosts{"evil.example", "127.0.0.1:7390"}}, true},
        {{std::nullopt, Hosts{"127.0.0.1:7390", "127.0.0.1:7390"}}, true},
        {{"null", Hosts{}}, true},
        {{"", Hosts{}}, true},
        {{"http://127.0.0.1:7390", Hosts{"127.0.0.1:7390"}}, true},
    };
    for (const auto& [headers, refused] : cases) {
        EXPECT_EQ(LoopbackPolicy::refuses(headers, 7390), refused)
            << headers.origin.value_or("-") << " " << fmt::format("{}", fmt::join(headers.hosts, " "));
    }
}

} // namespace
} // namespace velotrine
