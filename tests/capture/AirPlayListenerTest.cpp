// The AirPlay listener's framing, over real loopback sockets.
#include <gtest/gtest.h>

#include <atomic>

#include "capture/AirPlayListener.h"
#include "support/LoopbackClient.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using testing::LoopbackClient;
using testing::exchange;

TEST(ReadRequestHeadTest, TakesTheSecondPieceOfTheWholeHeadAsTheTarget) {
    struct Case {
        const char* head;
        const char* path;
        std::map<std::string, std::string> query;
    };
    const Case cases[] = {
        {"GET /frame.jpg?maxEdge=900 HTTP/1.1\r\nHost: 127.0.0.1:7391", "/frame.jpg", {{"maxEdge", "900"}}},
        {"GET", "/", {}},
        {"GET  /status", "/status", {}},
        {"GET /wait?since=5&since=7&quiet HTTP/1.1", "/wait", {{"since", "7"}, {"quiet", ""}}},
        {"GET /st%61tus HTTP/1.1", "/status", {}},
        {"GET /?a=1+2 HTTP/1.1", "/", {{"a", "1+2"}}},
        {"GET ?a=1 HTTP/1.1", "", {{"a", "1"}}},
        {"GET /a\"b HTTP/1.1", "/", {}},
        {"GET /x\xff HTTP/1.1", "/", {}},
        // Line breaks do not end a piece: the target then runs into the next line.
        {"GET /status\r\nHost: x", "/", {}},
    };
    for (const Case& c : cases) {
        AirPlayRequest request = readRequestHead(c.head);
        EXPECT_EQ(request.path, c.path) << c.head;
        EXPECT_EQ(request.query, c.query) << c.head;
    }
}

TEST(ReplyBytesTest, WritesTheHeadLinesInOrder) {
    EXPECT_EQ(replyBytes({200, "image/jpeg", "abc"}),
              "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 3\r\nCache-Control: no-store\r\n"
              "Connection: close\r\n\r\nabc");
    EXPECT_EQ(replyBytes({503, "application/json", ""}),
              "HTTP/1.1 503 Error\r\nContent-Type: application/json\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(replyBytes({404, "text/plain", "x"}).substr(0, 22), "HTTP/1.1 404 Error\r\nCo");
}

class AirPlayListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = serveHTTP(0, [this](const std::string& path, const std::map<std::string, std::string>& query) {
            ++calls;
            return HTTPReply{200, "application/json", JsonWriter::wire(Json{{"path", path}, {"query", query}})};
        });
    }
    std::uint16_t port() const { return listener->port(); }

    std::atomic<int> calls{0};
    std::unique_ptr<AirPlayListener> listener;
};

TEST_F(AirPlayListenerTest, ServesOneRequestAndIgnoresItsBody) {
    auto response = exchange(port(), "POST /wait?max=10 HTTP/1.1\r\nContent-Length: 4\r\nHost: localhost:" +
                                         std::to_string(port()) + "\r\n\r\nbody");
    ASSERT_TRUE(response);
    std::string body = R"({"path":"\/wait","query":{"max":"10"}})";
    EXPECT_EQ(*response, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

TEST_F(AirPlayListenerTest, AnswersOnceTheBlankLineArrivesInALaterPiece) {
    LoopbackClient client(port());
    ASSERT_TRUE(client.send("GET /status HTTP/1.1\r\n\r"));
    EXPECT_TRUE(client.staysSilent(std::chrono::milliseconds(100)));
    ASSERT_TRUE(client.send("\n"));
    auto response = client.readUntilClosed();
    ASSERT_TRUE(response);
    EXPECT_NE(response->find(R"("path":"\/status")"), std::string::npos);
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(AirPlayListenerTest, AClientThatLeavesBeforeTheBlankLineGetsNothing) {
    LoopbackClient client(port());
    ASSERT_TRUE(client.send("GET /status HTTP/1.1\r\n"));
    client.finishSending();
    EXPECT_EQ(client.readUntilClosed(), "");
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(AirPlayListenerTest, RefusesBrowsersAndForeignHosts) {
    const std::string refused[] = {
        "GET /status HTTP/1.1\r\nOrigin: http://evil.example\r\n\r\n",
        "GET /status HTTP/1.1\r\nHost: evil.example:" + std::to_string(port()) + "\r\n\r\n",
        "GET /status HTTP/1.1\r\nOrigin:\r\n\r\n",
        "GET /status HTTP/1.1\r\nHost: evil.example\r\nHost: 127.0.0.1:" + std::to_string(port()) + "\r\n\r\n",
    };
    for (const std::string& request : refused) {
        auto response = exchange(port(), request);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->substr(0, 22), "HTTP/1.1 403 Error\r\nCo");
        EXPECT_EQ(testing::bodyOf(*response), R"({"error":"forbidden"})");
    }
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(AirPlayListenerTest, ClosesAHeadThatOutgrowsTheLimit) {
    LoopbackClient client(port());
    ASSERT_TRUE(client.send("GET /status HTTP/1.1\r\nX: " + std::string(AirPlayListener::maxHeadBytes, 'a')));
    EXPECT_EQ(client.readUntilClosed(), "");
    EXPECT_EQ(calls.load(), 0);
}

TEST(AirPlayListenerPortTest, APortInUseIsAnError) {
    auto first = serveHTTP(0, [](const std::string&, const std::map<std::string, std::string>&) { return HTTPReply{}; });
    EXPECT_THROW(serveHTTP(first->port(), [](const std::string&, const std::map<std::string, std::string>&) {
        return HTTPReply{};
    }), std::system_error);
}

} // namespace
} // namespace velotrine
