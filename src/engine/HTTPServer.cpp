// The server on asio. The network thread accepts connections and reads them; a connection that
// waits for bytes holds no thread and no read buffer. The thread that completes a request runs its
// handler, writes the answer and closes the connection, with no hand-over in between; a handler
// that blocks (a gesture, a payment question) has the network taken over by another thread of
// "pocket-run.http", so it delays no one.
#include "engine/HTTPServer.h"

#include <array>
#include <cerrno>
#include <atomic>
#include <mutex>
#include <optional>

#include <poll.h>
#include <sys/socket.h>

#include <asio.hpp>

#include "engine/HTTPRequestParser.h"
#include "engine/HTTPResponseWriter.h"
#include "engine/NetworkThreads.h"
#include "log/Log.h"
#include "util/WaitingClient.h"

namespace velotrine {

namespace {

constexpr std::size_t readChunk = 64 * 1024;
// How long a handler may hold the network thread before another thread serves the network.
constexpr Seconds takeoverDelay{0.005};
// A client that takes none of its answer for this long is given up on.
constexpr int sendStallMilliseconds = 30'000;

// Writes all of `bytes` to the socket, waiting while the client's window is full.
void sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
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
          threads(io, "pocket-run.http", takeoverDelay, this->options.startThread) {}

    std::uint16_t requestedPort;
    std::atomic<std::uint16_t> boundPort{0};
    Handler handler;
    Options options;
    // No single-thread hint: another thread runs it while one is inside a long handler.
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::array<char, readChunk> scratch{}; // every read lands here first, on the network thread
    NetworkThreads threads;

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
        headDue_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(headTimeout);
        readAvailable();
    }

private:
    // Network thread: reading until the request is whole. Sockets stay in blocking mode; every
    // read and write says it must not wait.

    void awaitBytes() {
        if (!headArrived_ && !headTimerArmed_) armHeadTimer(); // most heads come whole with the first read
        socket_.async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
            if (error) return self->close();
            self->readAvailable();
        });
    }

    void armHeadTimer() {
        headTimerArmed_ = true;
        headTimer_.expires_at(headDue_);
        headTimer_.async_wait([weak = weak_from_this()](const asio::error_code& error) {
            if (auto self = weak.lock(); self && !error && !self->headArrived_) self->close();
        });
    }

    void readAvailable() {
        auto server = server_.lock();
        if (!server) return close();
        for (;;) {
            const ssize_t got = ::recv(socket_.native_handle(), server->scratch.data(), server->scratch.size(), MSG_DONTWAIT);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return awaitBytes();
            if (got <= 0) return close(); // the client finished before its request did, or the connection failed
            buffer_.append(server->scratch.data(), static_cast<std::size_t>(got));
            if (progress(*server)) return;
            if (buffer_.size() > HTTPServer::maxRequestBytes) return close();
        }
    }

    // True once nothing more is to be read: the request was refused or answered.
    bool progress(HTTPServer::Core& server) {
        if (!head_) {
            head_ = HTTPRequestParser::head(buffer_);
            if (!head_) return false;
            headArrived_ = true;
            if (headTimerArmed_) headTimer_.cancel();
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
        if (server.threads.runHere([&] { serve(server, request); })) return;
        log("http: no thread could be started for " + request.method + " " + request.path + ", answered 503");
        finish(HTTPResponse::error("no thread could be started for this request; try again", 503));
    }

    // From here to the close, the socket is this thread's alone, also when another thread has
    // taken the network over meanwhile.
    void serve(HTTPServer::Core& server, const HTTPRequest& request) {
        const int socket = socket_.native_handle();
        HTTPResponse response;
        {
            WaitingClient::Scope waiting([socket] { return peerHasLeft(socket); });
            response = server.handler(request);
        }
        finish(response);
    }

    void finish(const HTTPResponse& response) {
        sendAll(socket_.native_handle(), HTTPResponseWriter::serialize(response));
        close();
    }

    void close() {
        asio::error_code ignored;
        socket_.close(ignored);
    }

    asio::ip::tcp::socket socket_;
    asio::steady_timer headTimer_;
    std::weak_ptr<HTTPServer::Core> server_;
    std::string buffer_;                // grows by what arrives
    std::optional<RequestHead> head_;   // once the head has arrived
    std::chrono::steady_clock::time_point headDue_;
    bool headTimerArmed_ = false;
    std::atomic<bool> headArrived_{false}; // read by the head timer, which may run on another thread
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
    // The next accept first: starting this connection may run its handler here, for long.
    if (!full) accept();
    std::make_shared<Connection>(std::move(socket), weak_from_this())->start(options.headTimeout);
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
    core_->work.reset();
    core_->threads.stop();
    asio::error_code ignored;
    core_->acceptor.close(ignored);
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
    core_->threads.start();
}

std::uint16_t HTTPServer::port() const {
    auto bound = core_->boundPort.load();
    return bound ? bound : core_->requestedPort;
}

} // namespace velotrine
