// The engine server's cost per request, one request per connection as the engine's clients send them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/HTTPServer.h"
#include "support/LoopbackRequest.h"

namespace {

using namespace velotrine;
using velotrine::bench::oneRequest;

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
