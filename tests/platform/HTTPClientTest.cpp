// The HTTP client against loopback servers: any answer with its status and body, transport failures apart, no proxy.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/HTTPServer.h"
#include "platform/http/HTTPClient.h"
#include "support/LoopbackClient.h"
#include "support/RawListener.h"

namespace velotrine {
namespace {

constexpr Seconds timeout{2};

// Sets an environment variable for the scope of a test.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~EnvironmentValue() { ::unsetenv(name_); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
};

std::string urlOf(std::uint16_t port, const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

TEST(HTTPClientTest, AnAnswerOfAnyStatusComesWithItsStatusTypeAndBody) {
    HTTPServer server(0, [](const HTTPRequest& request) {
        return HTTPResponse{404, "text/html", {}, "<html>" + request.path + "</html>"};
    });
    server.start();
    auto result = HTTPClient::get(urlOf(server.port(), "/status"), timeout, timeout);
    ASSERT_TRUE(result.response) << result.error;
    EXPECT_EQ(result.response->status, 404);
    EXPECT_EQ(result.response->contentType, "text/html");
    EXPECT_EQ(result.response->body, "<html>/status</html>");
}

TEST(HTTPClientTest, PostsItsBodyWithItsContentType) {
    HTTPServer server(0, [](const HTTPRequest& request) {
        return HTTPResponse::json(Json{{"method", request.method}, {"path", request.path}, {"body", request.body}}, 400);
    });
    server.start();
    auto result = HTTPClient::post(urlOf(server.port(), "/tap"), R"({"x":0.5,"y":0.25})", "application/json", timeout, timeout);
    ASSERT_TRUE(result.response) << result.error;
    EXPECT_EQ(result.response->status, 400);
    EXPECT_EQ(result.response->body, R"({"body":{"x":0.5,"y":0.25},"method":"POST","path":"\/tap"})");
    auto refused = HTTPClient::post(urlOf(testing::freePort(), "/tap"), "{}", "application/json", timeout, timeout);
    EXPECT_FALSE(refused.response);
}

TEST(HTTPClientTest, AProxyInTheEnvironmentIsNeverAsked) {
    HTTPServer server(0, [](const HTTPRequest&) { return HTTPResponse::json(Json{{"ok", true}}); });
    server.start();
    testing::RawListener proxy; // a proxy that would never answer
    const std::string proxyURL = urlOf(proxy.port(), "");
    EnvironmentValue http("http_proxy", proxyURL), all("ALL_PROXY", proxyURL), none("NO_PROXY", "");
    auto result = HTTPClient::get(urlOf(server.port(), "/"), timeout, timeout);
    ASSERT_TRUE(result.response) << result.error;
    EXPECT_EQ(result.response->body, R"({"ok":true})");
}

TEST(HTTPClientTest, NoAnswerIsToldApartFromAnErrorAnswer) {
    testing::RawListener silent;
    testing::RawListener ssh(std::string("SSH-2.0-OpenSSH_9.2\r\n"));
    const std::string cases[] = {
        urlOf(testing::freePort(), "/status"), // refused
        urlOf(silent.port(), "/status"),       // never answers within the limit
        urlOf(ssh.port(), "/status"),          // answers, but not in HTTP
        "file:///etc/hostname",                // not a protocol of this client
    };
    for (const std::string& url : cases) {
        auto result = HTTPClient::get(url, Seconds(0.3), timeout);
        EXPECT_FALSE(result.response) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

TEST(HTTPClientTest, OnlyHTTPURLsWithAHostAreFetchable) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:7390", true}, {"https://localhost:7391/base", true}, {"HTTP://127.0.0.1", true},
        {"", false}, {"not a url", false}, {"127.0.0.1:7390", false}, {"http://", false},
        {"file:///etc/passwd", false}, {"ftp://127.0.0.1/", false},
    };
    for (const auto& [url, fetchable] : cases) EXPECT_EQ(HTTPClient::fetchable(url), fetchable) << url;
}

} // namespace
} // namespace velotrine
