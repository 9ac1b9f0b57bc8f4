// The engine's server over real loopback sockets.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "engine/HTTPServer.h"
#include "support/LoopbackClient.h"

namespace velotrine {
namespace {

using testing::LoopbackClient;
using testing::exchange;

// Echoes what the handler saw, so tests can read the parse off the wire.
HTTPResponse echo(const HTTPRequest& request) {
    if (request.path == "/status/423") return HTTPResponse::error("paused", 423);
    if (request.path == "/status/503") return HTTPResponse::error("no frame yet", 503);
    if (request.path == "/empty") return HTTPResponse{.status = 200, .contentType = "text/plain", .headers = {}, .body = ""};
    HTTPResponse response = HTTPResponse::json(Json{{"method", request.method}, {"path", request.path},
                                                    {"query", request.query}, {"body", request.body}});
    response.headers["X-Frame-Width"] = "1179";
    return response;
}

class HTTPServerTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(); }
    HTTPServer server{0, echo};
};

TEST_F(HTTPServerTest, AnswersOneRequestAndCloses) {
    auto response = exchange(server.port(), "GET /status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n\r\n");
    ASSERT_TRUE(response);
    std::string body = R"({"body":{},"method":"GET","path":"\/status","query":{}})";
    EXPECT_EQ(*response, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\nX-Frame-Width: 1179\r\n\r\n" + body);
}

TEST_F(HTTPServerTest, StatusLinesCarryTheirReasonPhrases) {
    const std::pair<const char*, const char*> cases[] = {
        {"/status/423", "HTTP/1.1 423 Error\r\n"},
        {"/status/503", "HTTP/1.1 503 Service Unavailable\r\n"},
        {"/empty", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"},
    };
    for (const auto& [path, start] : cases) {
        auto response = exchange(server.port(), std::string("GET ") + path + " HTTP/1.1\r\n\r\n");
        ASSERT_TRUE(response) << path;
        EXPECT_EQ(response->rfind(start, 0), 0u) << *response;
    }
}

TEST_F(HTTPServerTest, ARequestLineOfOneWordIsNeverAnswered) {
    LoopbackClient client(server.port());
    ASSERT_TRUE(client.send("GET\r\n\r\n"));
    EXPECT_TRUE(client.staysSilent(std::chrono::milliseconds(200)));
    client.finishSending();
    EXPECT_EQ(client.readUntilClosed(), "");
}

TEST_F(HTTPServerTest, WaitsForTheWholeBodyAndClosesSilentlyWhenItNeverComes) {
    LoopbackClient client(server.port());
    ASSERT_TRUE(client.send("POST /type HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc"));
    EXPECT_TRUE(client.staysSilent(std::chrono::milliseconds(200)));
    client.finishSending();
    EXPECT_EQ(client.readUntilClosed(), "");

    LoopbackClient patient(server.port());
    ASSERT_TRUE(patient.send("POST /type HTTP/1.1\r\nContent-Length: 12\r\n\r\n{\"text\":"));
    ASSERT_TRUE(patient.send("\"x\"}"));
    auto response = patient.readUntilClosed();
    ASSERT_TRUE(response);
    EXPECT_NE(response->find(R"("body":{"text":"x"})"), std::string::npos) << *response;
}

TEST_F(HTTPServerTest, ClosesConnectionsThatPassTheSizeCap) {
    LoopbackClient client(server.port());
    ASSERT_TRUE(client.send("POST /type HTTP/1.1\r\nContent-Length: 9000000\r\n\r\n"));
    std::string chunk(1024 * 1024, 'x');
    bool accepted = true;
    for (int i = 0; i < 9 && accepted; ++i) accepted = client.send(chunk);
    auto response = client.readUntilClosed();
    ASSERT_TRUE(response) << "the server must close the connection";
    EXPECT_EQ(*response, "");
}

TEST_F(HTTPServerTest, RefusesBrowserPagesWithForbidden) {
    std::string port = std::to_string(server.port());
    for (const std::string& headers : {std::string("Origin: http://example.com\r\n"), "Host: example.com:" + port + "\r\n",
                                "Host: 127.0.0.1:" + port + "\r\nOrigin: null\r\n"}) {
        auto response = exchange(server.port(), "POST /tap HTTP/1.1\r\n" + headers + "Content-Length: 2\r\n\r\n{}");
        ASSERT_TRUE(response);
        EXPECT_EQ(response->rfind("HTTP/1.1 403 Error\r\n", 0), 0u) << *response;
        EXPECT_EQ(testing::bodyOf(*response), R"({"error":"forbidden"})");
    }
}

TEST(HTTPServerStartTest, ABusyPortMakesStartFail) {
    HTTPServer first(0, echo);
    first.start();
    HTTPServer second(first.port(), echo);
    try {
        second.start();
        FAIL() << "start() on a busy port must fail";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::address_in_use);
        EXPECT_STREQ(error.what(), "Address already in use");
    }
}

TEST(HTTPServerConcurrencyTest, BlockingHandlersAreServedSideBySide) {
    std::latch bothInside(2);
    HTTPServer server(0, [&](const HTTPRequest& request) {
        bothInside.arrive_and_wait(); // returns only once the other request's handler runs too
        return HTTPResponse::json(Json{{"path", request.path}});
    });
    server.start();
    std::optional<std::string> answers[2];
    std::thread first([&] { answers[0] = exchange(server.port(), "POST /swipe HTTP/1.1\r\n\r\n"); });
    std::thread second([&] { answers[1] = exchange(server.port(), "POST /tap HTTP/1.1\r\n\r\n"); });
    first.join();
    second.join();
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_EQ(testing::bodyOf(*answers[0]), R"({"path":"\/swipe"})");
    EXPECT_EQ(testing::bodyOf(*answers[1]), R"({"path":"\/tap"})");
}

} // namespace
} // namespace velotrine
