// The server on asio. One network thread accepts connections and reads them; a connection that
// waits for bytes holds no thread and no read buffer. A complete request goes to the growing
// "pocket-run.http" pool, whose thread runs the handler, writes the answer and closes the
// connection, so a handler that blocks (a gesture, a payment question) delays no one.
#include "engine/HTTPServer.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

#include <asio.hpp>

#include "engine/HTTPRequestParser.h"
#include "engine/HTTPResponseWriter.h"
#include "log/Log.h"
#include "util/ThreadName.h"
#include "util/WaitingClient.h"

namespace velotrine {

namespace {

constexpr std::size_t readChunk = 64 * 1024;
// A client that takes none of its answer for this long is given up on.
constexpr int sendStallMilliseconds = 30'000;

// Writes all of `bytes` to the non-blocking socket, waiting while the client's window is full.
void sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{socket, POLLOUT, 0};
            const int ready = ::poll(&writable, 1, sendStallMilliseconds);
            if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
        }
        return; // the client has gone, or stopped reading: the answer is dropped with the connection
    }
}

// Whether the client has closed its side (or reset the connection) while its request is served.
// A client that only half-closes after its request looks the same from here.
bool peerHasLeft(int socket) {
    char byte;
    const ssize_t got = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

} // namespace

struct HTTPServer::Core : std::enable_shared_from_this<HTTPServer::Core> {
    Core(std::uint16_t port, Handler handler, Options options)
        : requestedPort(port),
          handler(std::move(handler)),
          options(std::move(options)),
          handlers(std::make_unique<ConcurrentQueue>("pocket-run.http", Seconds(30), this->options.startThread)) {}

    std::uint16_t requestedPort;
    std::atomic<std::uint16_t> boundPort{0};
    Handler handler;
    Options options;
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::thread thread;
    std::array<char, readChunk> scratch{}; // every read lands here first, on the network thread
    std::unique_ptr<ConcurrentQueue> handlers;

    std::mutex mutex;
    std::size_t open = 0;      // connections, under mutex
    bool acceptPaused = false; // at the limit, under mutex

    void accept();
    void opened(asio::ip::tcp::socket socket);
    void closed();
};

class HTTPServer::Connection : public std::enable_shared_from_this<HTTPServer::Connection> {
public:
    Connection(asio::ip::tcp::socket socket, std::weak_ptr<HTTPServer::Core> server)
        : socket_(std::move(socket)), headTimer_(socket_.get_executor()), server_(std::move(server)) {}

    ~Connection() {
        if (auto server = server_.lock()) server->closed();
    }

    void start(Seconds headTimeout) {
        asio::error_code ignored;
        socket_.non_blocking(true, ignored);
        headTimer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(headTimeout));
        headTimer_.async_wait([weak = weak_from_this()](const asio::error_code& error) {
            if (auto self = weak.lock(); self && !error && !self->head_) self->close();
        });
        readAvailable();
    }

private:
    // Network thread: reading until the request is whole.

    void awaitBytes() {
        socket_.async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
            if (error) return self->close();
            self->readAvailable();
        });
    }

    void readAvailable() {
        auto server = server_.lock();
        if (!server) return close();
        for (;;) {
            asio::error_code error;
            const std::size_t got = socket_.read_some(asio::buffer(server->scratch), error);
            if (error == asio::error::would_block || error == asio::error::try_again) return awaitBytes();
            if (error == asio::error::interrupted) continue;
            if (error) return close(); // the client finished before its request did, or the connection failed
            buffer_.append(server->scratch.data(), got);
            if (progress(*server)) return;
            if (buffer_.size() > HTTPServer::maxRequestBytes) return close();
        }
    }

    // True once nothing more is to be read: the request was refused or handed to the pool.
    bool progress(HTTPServer::Core& server) {
        if (!head_) {
            head_ = HTTPRequestParser::head(buffer_);
            if (!head_) return false;
            headTimer_.cancel();
            // Refused before any body is awaited or read: a web page gets nothing parsed for it.
            if (LoopbackPolicy::refuses(head_->client, server.boundPort.load())) {
                finish(HTTPResponse::error("forbidden", 403));
                return true;
            }
        }
        if (!HTTPRequestParser::hasBody(*head_, buffer_)) return false;
        handOver(server, HTTPRequestParser::request(std::move(*head_), buffer_));
        return true;
    }

    void handOver(HTTPServer::Core& server, HTTPRequest request) {
        buffer_ = std::string(); // a handler may take long; the request's bytes are not needed meanwhile
        const std::string what = request.method + " " + request.path;
        auto self = shared_from_this();
        if (server.handlers->post([self, request = std::move(request)] { self->serve(request); })) return;
        log("http: no thread could be started for " + what + ", answered 503");
        finish(HTTPResponse::error("no thread could be started for this request; try again", 503));
    }

    // A pool thread: the socket is this thread's alone from here to the close.

    void serve(const HTTPRequest& request) {
        auto server = server_.lock();
        if (!server) return close();
        const int socket = socket_.native_handle();
        HTTPResponse response;
        {
            WaitingClient::Scope waiting([socket] { return peerHasLeft(socket); });
            response = server->handler(request);
        }
        finish(response);
    }

    void finish(const HTTPResponse& response) {
        sendAll(socket_.native_handle(), HTTPResponseWriter::serialize(response));
        close();
    }

    void close() {
        asio::error_code ignored;
        socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    asio::ip::tcp::socket socket_;
    asio::steady_timer headTimer_;
    std::weak_ptr<HTTPServer::Core> server_;
    std::string buffer_;                // grows by what arrives
    std::optional<RequestHead> head_;   // once the head has arrived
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
        core->opened(std::move(socket));
    });
}

void HTTPServer::Core::opened(asio::ip::tcp::socket socket) {
    bool full = false;
    {
        std::lock_guard guard(mutex);
        full = ++open >= options.maxConnections;
        acceptPaused = full;
    }
    std::make_shared<Connection>(std::move(socket), weak_from_this())->start(options.headTimeout);
    if (!full) accept();
}

// Any thread: the last owner of a connection lets it go.
void HTTPServer::Core::closed() {
    std::lock_guard guard(mutex);
    --open;
    if (!acceptPaused) return;
    acceptPaused = false;
    asio::post(io, [weak = weak_from_this()] {
        if (auto core = weak.lock()) core->accept();
    });
}

HTTPServer::HTTPServer(std::uint16_t port, Handler handler) : HTTPServer(port, std::move(handler), Options()) {}

HTTPServer::HTTPServer(std::uint16_t port, Handler handler, Options options)
    : core_(std::make_shared<Core>(port, std::move(handler), std::move(options))) {}

HTTPServer::~HTTPServer() {
    asio::error_code ignored;
    core_->acceptor.close(ignored);
    core_->work.reset();
    core_->io.stop();
    if (core_->thread.joinable()) core_->thread.join();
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
    core_->thread = std::thread([core = core_.get()] {
        setThreadName("pocket-run.http.io");
        core->io.run();
    });
}

std::uint16_t HTTPServer::port() const {
    auto bound = core_->boundPort.load();
    return bound ? bound : core_->requestedPort;
}

} // namespace velotrine
