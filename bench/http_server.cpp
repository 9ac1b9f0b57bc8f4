// The engine server's cost per request, one request per connection as the engine's clients send them.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/HTTPServer.h"

namespace {

using namespace velotrine;

HTTPServer& server() {
    static auto* instance = [] {
        auto* created = new HTTPServer(0, [](const HTTPRequest& request) {
            return HTTPResponse::json(Json{{"ok", true}, {"path", request.path}, {"phones", Json::array()}});
        });
        created->start();
        return created;
    }();
    return *instance;
}

// Connect, send, read until the server closes: what the helper program does for every call.
bool oneRequest(std::uint16_t port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    char buffer[4096];
    std::size_t total = 0;
    for (ssize_t got; ok && (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) total += static_cast<std::size_t>(got);
    ::close(fd);
    return ok && total > 0;
}

void BM_StatusRequest(benchmark::State& state) {
    std::uint16_t port = server().port();
    const std::string request = "GET /status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    for (auto _ : state) {
        if (!oneRequest(port, request)) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatusRequest)->UseRealTime()->Threads(1)->Threads(4)->Threads(16);

void BM_TapRequest(benchmark::State& state) {
    std::uint16_t port = server().port();
    const std::string body = R"({"x":0.5,"y":0.25,"fraction":true})";
    const std::string request = "POST /tap HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (auto _ : state) {
        if (!oneRequest(port, request)) state.SkipWithError("request failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapRequest)->UseRealTime();

} // namespace
