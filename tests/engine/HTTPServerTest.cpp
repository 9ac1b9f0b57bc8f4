// The engine's server over real loopback sockets.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <latch>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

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
                                "Host: 127.0.0.1:" + port + "\r\nOrigin: null\r\n", std::string("Origin:\r\n"),
                                "Host: evil.example\r\nHost: 127.0.0.1:" + port + "\r\n"}) {
        auto response = exchange(server.port(), "POST /tap HTTP/1.1\r\n" + headers + "Content-Length: 2\r\n\r\n{}");
        ASSERT_TRUE(response);
        EXPECT_EQ(response->rfind("HTTP/1.1 403 Error\r\n", 0), 0u) << *response;
        EXPECT_EQ(testing::bodyOf(*response), R"({"error":"forbidden"})");
    }
}

TEST_F(HTTPServerTest, RefusesAsSoonAsTheHeadHasArrived) {
    // The body is never awaited: the answer comes although most of it is still to be sent.
    auto response = exchange(server.port(), "POST /tap HTTP/1.1\r\nOrigin: http://example.com\r\nContent-Length: 100000\r\n\r\n{");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->rfind("HTTP/1.1 403 Error\r\n", 0), 0u) << *response;

    // Nor read: a body nested deeper than any parser should be asked to go stays unparsed.
    const std::size_t depth = 200'000;
    std::string body;
    for (std::size_t i = 0; i < depth; ++i) body += "{\"a\":";
    body += "1" + std::string(depth, '}');
    LoopbackClient page(server.port());
    page.send("POST /tap HTTP/1.1\r\nContent-Type: text/plain\r\nOrigin: http://example.com\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\n\r\n" + body); // may fail part way: the server has answered and closed
    auto after = exchange(server.port(), "GET /status HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(after) << "the server must still serve";
    EXPECT_EQ(after->rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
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

TEST(HTTPServerConcurrencyTest, ARequestNoThreadCanServeIsAnswered503AndServingGoesOn) {
    std::atomic<bool> starved{false};
    HTTPServer::Options options;
    options.startThread = [&](std::function<void()> body) {
        if (starved) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        startDetachedThread(std::move(body));
    };
    std::latch holding(1);
    std::latch release(1);
    HTTPServer server(0, [&](const HTTPRequest& request) {
        if (request.path == "/hold") {
            holding.count_down();
            release.wait();
        }
        return HTTPResponse::json(Json{{"path", request.path}});
    }, options);
    server.start();
    starved = true; // from now on no thread can be started
    std::optional<std::string> held;
    std::thread holder([&] { held = exchange(server.port(), "GET /hold HTTP/1.1\r\n\r\n"); });
    holding.wait(); // a thread is busy: serving the next request needs another
    auto refused = exchange(server.port(), "GET /status HTTP/1.1\r\n\r\n");
    starved = false;
    release.count_down();
    holder.join();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->rfind("HTTP/1.1 503 Service Unavailable\r\n", 0), 0u) << *refused;
    EXPECT_EQ(testing::bodyOf(*refused), R"({"error":"no thread could be started for this request; try again"})");
    ASSERT_TRUE(held);
    EXPECT_EQ(testing::bodyOf(*held), R"({"path":"\/hold"})");
    auto after = exchange(server.port(), "GET /status HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(after);
    EXPECT_EQ(testing::bodyOf(*after), R"({"path":"\/status"})");
    // The server's end waits for every thread it counts: a miscount never returns.
}

TEST(HTTPServerLimitsTest, AHeadThatDoesNotArriveInTimeIsClosedUnanswered) {
    HTTPServer::Options options;
    options.headTimeout = Seconds(0.3);
    HTTPServer server(0, echo, options);
    server.start();
    LoopbackClient slow(server.port());
    LoopbackClient sendingItsBody(server.port());
    ASSERT_TRUE(slow.send("GET /status HTTP/1.1\r\nHost: 127.0.0.1"));
    ASSERT_TRUE(sendingItsBody.send("POST /type HTTP/1.1\r\nContent-Length: 12\r\n\r\n{\"text\":"));
    EXPECT_EQ(slow.readUntilClosed(std::chrono::seconds(5)), "");
    // Its head came in time: it may take its time over the body.
    EXPECT_TRUE(sendingItsBody.staysSilent(std::chrono::milliseconds(100)));
    ASSERT_TRUE(sendingItsBody.send("\"x\"}"));
    auto response = sendingItsBody.readUntilClosed();
    ASSERT_TRUE(response);
    EXPECT_NE(response->find(R"("body":{"text":"x"})"), std::string::npos) << *response;
}

TEST(HTTPServerLimitsTest, ClientsBeyondTheLimitWaitUntilAConnectionCloses) {
    HTTPServer::Options options;
    options.maxConnections = 2;
    HTTPServer server(0, echo, options);
    server.start();
    auto first = std::make_unique<LoopbackClient>(server.port());
    LoopbackClient second(server.port());
    LoopbackClient third(server.port());
    ASSERT_TRUE(third.send("GET /status HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(third.staysSilent(std::chrono::milliseconds(300)));
    first.reset();
    auto response = third.readUntilClosed();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << *response;
}

// Resident memory of this process, in bytes.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(HTTPServerLimitsTest, IdleConnectionsHoldNoReadBuffers) {
    HTTPServer server(0, echo);
    server.start();
    ASSERT_TRUE(exchange(server.port(), "GET /status HTTP/1.1\r\n\r\n"));
    const std::size_t before = residentBytes();
    std::vector<std::unique_ptr<LoopbackClient>> idle;
    for (int i = 0; i < 400; ++i) idle.push_back(std::make_unique<LoopbackClient>(server.port()));
    // Connections are accepted in order: once the one behind them is answered, all wait for bytes.
    ASSERT_TRUE(exchange(server.port(), "GET /status HTTP/1.1\r\n\r\n"));
    const std::size_t grown = residentBytes() - std::min(before, residentBytes());
    EXPECT_LT(grown, 8u << 20) << "400 idle connections took " << grown << " bytes";
}

} // namespace
} // namespace velotrine
