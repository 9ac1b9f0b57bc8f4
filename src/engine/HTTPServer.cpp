// The server on asio: a connection waiting for bytes holds no thread; every handler runs on the
// growing "pocket-run.http" pool, so one that blocks (a gesture, a payment question) delays no one.
#include "engine/HTTPServer.h"

#include <atomic>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "engine/HTTPRequestParser.h"
#include "engine/HTTPResponseWriter.h"
#include "log/Log.h"
#include "util/ConcurrentQueue.h"
#include "util/ThreadName.h"

namespace velotrine {

namespace {
constexpr std::size_t readChunk = 64 * 1024;
constexpr int networkThreads = 2;
} // namespace

struct HTTPServer::Core : std::enable_shared_from_this<HTTPServer::Core> {
    Core(std::uint16_t port, Handler handler) : requestedPort(port), handler(std::move(handler)) {}

    std::uint16_t requestedPort;
    std::atomic<std::uint16_t> boundPort{0};
    Handler handler;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::vector<std::thread> threads;
    std::unique_ptr<ConcurrentQueue> handlers = std::make_unique<ConcurrentQueue>("pocket-run.http");

    void accept();
};

class HTTPServer::Connection : public std::enable_shared_from_this<HTTPServer::Connection> {
public:
    Connection(asio::ip::tcp::socket socket, std::weak_ptr<HTTPServer::Core> server)
        : socket_(std::move(socket)), server_(std::move(server)) {}

    void start() { read(); }

private:
    void read() {
        auto self = shared_from_this();
        auto chunk = std::make_shared<std::vector<char>>(readChunk);
        socket_.async_read_some(asio::buffer(*chunk), [self, chunk](const asio::error_code& error, std::size_t size) {
            if (size > 0) self->buffer_.append(chunk->data(), size);
            self->received(error);
        });
    }

    void received(const asio::error_code& error) {
        auto server = server_.lock();
        if (!server) return close();
        if (auto parsed = HTTPRequestParser::parse(buffer_)) return answer(*server, std::move(*parsed));
        if (error || buffer_.size() > HTTPServer::maxRequestBytes) return close();
        read();
    }

    void answer(HTTPServer::Core& server, ParsedRequest parsed) {
        buffer_.clear();
        if (LoopbackPolicy::refuses(parsed.client, server.boundPort.load())) {
            return send(HTTPResponse::error("forbidden", 403));
        }
        auto self = shared_from_this();
        std::weak_ptr<HTTPServer::Core> weakServer = server_;
        server.handlers->post([self, weakServer, request = std::move(parsed.request)] {
            auto server = weakServer.lock();
            if (!server) return;
            HTTPResponse response = server->handler(request);
            asio::post(self->socket_.get_executor(), [self, response = std::move(response)] { self->send(response); });
        });
    }

    void send(const HTTPResponse& response) {
        auto self = shared_from_this();
        auto bytes = std::make_shared<std::string>(HTTPResponseWriter::serialize(response));
        asio::async_write(socket_, asio::buffer(*bytes), [self, bytes](const asio::error_code&, std::size_t) { self->close(); });
    }

    void close() {
        asio::error_code ignored;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    asio::ip::tcp::socket socket_;
    std::weak_ptr<HTTPServer::Core> server_;
    std::string buffer_;
};

void HTTPServer::Core::accept() {
    std::weak_ptr<Core> weak = shared_from_this();
    acceptor.async_accept([weak](const asio::error_code& error, asio::ip::tcp::socket socket) {
        auto core = weak.lock();
        if (!core) return;
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of file descriptors and the like: say so, and try again shortly rather than spin.
            log("http accept failed: " + error.message());
            core->acceptRetry.expires_after(std::chrono::milliseconds(100));
            core->acceptRetry.async_wait([weak](const asio::error_code& waitError) {
                if (auto core = weak.lock(); core && !waitError) core->accept();
            });
            return;
        }
        std::make_shared<Connection>(std::move(socket), weak)->start();
        core->accept();
    });
}

HTTPServer::HTTPServer(std::uint16_t port, Handler handler)
    : core_(std::make_shared<Core>(port, std::move(handler))) {}

HTTPServer::~HTTPServer() {
    asio::error_code ignored;
    core_->acceptor.close(ignored);
    core_->work.reset();
    core_->io.stop();
    for (auto& thread : core_->threads) thread.join();
    core_->handlers.reset();
}

void HTTPServer::start() {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), core_->requestedPort);
    asio::ip::tcp::acceptor& acceptor = core_->acceptor;
    try {
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
    } catch (const std::system_error& error) {
        asio::error_code ignored;
        acceptor.close(ignored);
        log("http failed: " + error.code().message());
        // asio's codes are errno values; in the generic category what() is the bare platform text.
        throw std::system_error(std::error_code(error.code().value(), std::generic_category()));
    }
    core_->boundPort = acceptor.local_endpoint().port();
    log("http ready");
    core_->accept();
    for (int i = 0; i < networkThreads; ++i) {
        core_->threads.emplace_back([core = core_.get()] {
            setThreadName("pocket-run.http.io");
            core->io.run();
        });
    }
}

std::uint16_t HTTPServer::port() const {
    auto bound = core_->boundPort.load();
    return bound ? bound : core_->requestedPort;
}

} // namespace velotrine
