// The AirPlay listener on asio: one network thread, handlers on a growing worker pool so a
// request that waits (for a capture or a settled screen) delays only its own connection.
#include "capture/AirPlayListener.h"

#include <atomic>
#include <thread>

#include <asio.hpp>

#include "util/ConcurrentQueue.h"
#include "util/JsonWriter.h"
#include "util/LoopbackPolicy.h"
#include "util/RequestTarget.h"
#include "util/ThreadName.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

constexpr std::size_t readChunk = 64 * 1024;

HTTPReply errorReply(int status, const std::string& message) {
    return HTTPReply{status, "application/json", JsonWriter::wire(Json{{"error", message}})};
}

struct Core {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    std::atomic<std::uint16_t> port{0};
    AirPlayHandler handler;
    ConcurrentQueue handlers{"velotrine.airplay-http"};
    std::thread thread;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::ip::tcp::socket socket, const std::shared_ptr<Core>& core)
        : socket_(std::move(socket)), idle_(socket_.get_executor()), core_(core) {}

    void start() {
        armIdleTimer();
        read();
    }

private:
    void armIdleTimer() {
        idle_.expires_after(std::chrono::seconds(AirPlayListener::idleSeconds));
        std::weak_ptr<Connection> weak = shared_from_this();
        idle_.async_wait([weak](const asio::error_code& error) {
            if (auto self = weak.lock(); self && !error) self->close();
        });
    }

    void read() {
        auto self = shared_from_this();
        auto chunk = std::make_shared<std::vector<char>>(readChunk);
        socket_.async_read_some(asio::buffer(*chunk), [self, chunk](const asio::error_code& error, std::size_t size) {
            if (size > 0) self->buffer_.append(chunk->data(), size);
            self->received(error, size);
        });
    }

    void received(const asio::error_code& error, std::size_t size) {
        auto end = buffer_.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (error || buffer_.size() > AirPlayListener::maxHeadBytes) return close();
            if (size > 0) armIdleTimer();
            return read();
        }
        idle_.cancel();
        answer(readRequestHead(std::string_view(buffer_).substr(0, end)));
    }

    void answer(AirPlayRequest request) {
        buffer_.clear();
        auto core = core_.lock();
        if (!core) return close();
        if (LoopbackPolicy::refuses(request.client, core->port.load())) return send(errorReply(403, "forbidden"));
        auto self = shared_from_this();
        const bool taken = core->handlers.post([self, handler = core->handler, request = std::move(request)] {
            HTTPReply reply = handler(request.path, request.query);
            asio::post(self->socket_.get_executor(), [self, reply = std::move(reply)] { self->send(reply); });
        });
        if (!taken) send(errorReply(503, "no thread could be started for this request; try again"));
    }

    void send(const HTTPReply& reply) {
        auto self = shared_from_this();
        auto bytes = std::make_shared<std::string>(replyBytes(reply));
        asio::async_write(socket_, asio::buffer(*bytes), [self, bytes](const asio::error_code&, std::size_t) {
            self->close();
        });
    }

    void close() {
        asio::error_code ignored;
        idle_.cancel();
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    asio::ip::tcp::socket socket_;
    asio::steady_timer idle_;
    // Weak: a connection's pending work lives in the listener's io_context, which must be free
    // to go (and take that work with it) when the listener goes.
    std::weak_ptr<Core> core_;
    std::string buffer_;
};

void accept(const std::shared_ptr<Core>& core) {
    std::weak_ptr<Core> weak = core;
    core->acceptor.async_accept([weak](const asio::error_code& error, asio::ip::tcp::socket socket) {
        auto core = weak.lock();
        if (!core) return;
        if (error == asio::error::operation_aborted) return;
        if (!error) std::make_shared<Connection>(std::move(socket), core)->start();
        accept(core);
    });
}

class AsioListener final : public AirPlayListener {
public:
    explicit AsioListener(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ~AsioListener() override {
        core_->work.reset();
        core_->io.stop();
        if (core_->thread.joinable()) core_->thread.join();
        asio::error_code ignored;
        core_->acceptor.close(ignored);
    }
    std::uint16_t port() const override { return core_->port.load(); }

private:
    std::shared_ptr<Core> core_;
};

} // namespace

AirPlayRequest readRequestHead(std::string_view head) {
    AirPlayRequest request;
    std::string text = Utf8::repaired(head);
    std::vector<std::string_view> pieces;
    std::string_view rest = text;
    while (!rest.empty()) {
        auto space = rest.find(' ');
        std::string_view piece = rest.substr(0, space);
        if (!piece.empty()) pieces.push_back(piece);
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    std::string target = pieces.size() >= 2 ? std::string(pieces[1]) : "/";
    // Read as an absolute URL with a placeholder host, so "?a=1" has an empty path.
    if (auto parsed = RequestTarget::parse("http://x" + target)) {
        request.path = parsed->path;
        request.query = parsed->query;
    } else {
        request.path = "/";
    }
    request.client = LoopbackPolicy::clientHeaders(text);
    return request;
}

std::string replyBytes(const HTTPReply& reply) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + (reply.status == 200 ? "OK" : "Error") + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (reply.contentType.rfind("image/", 0) == 0) head += "Cache-Control: no-store\r\n";
    head += "Connection: close\r\n\r\n";
    return head + reply.body;
}

std::unique_ptr<AirPlayListener> serveHTTP(std::uint16_t port, AirPlayHandler handler) {
    auto core = std::make_shared<Core>();
    core->handler = std::move(handler);
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port);
    core->acceptor.open(endpoint.protocol());
    core->acceptor.set_option(asio::socket_base::reuse_address(true));
    core->acceptor.bind(endpoint);
    core->acceptor.listen();
    core->port = core->acceptor.local_endpoint().port();
    accept(core);
    core->thread = std::thread([core = core.get()] {
        setThreadName("velotrine.airplay-listener");
        core->io.run();
    });
    return std::make_unique<AsioListener>(core);
}

} // namespace velotrine
