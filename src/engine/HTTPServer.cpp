// The server on asio. The network thread accepts connections and reads them; a connection that
// waits for bytes holds no thread and no read buffer. The thread that completes a request runs its
// handler, writes the answer and closes the connection, with no hand-over in between; a handler
// that blocks (a gesture, a payment question) has the network taken over by another thread of
// "pocket-run.http", so it delays no one. A connection whose request came whole with its first
// read, as most do, is served on its bare descriptor: it joins the io context's poll set only if it
// has to wait for bytes.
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
    void acceptReady();
    void opened(int socket);
    void closed();
};

class HTTPServer::Connection : public std::enable_shared_from_this<HTTPServer::Connection> {
public:
    Connection(int socket, asio::io_context& io, std::weak_ptr<HTTPServer::Core> server)
        : fd_(socket), io_(io), server_(std::move(server)) {}

    ~Connection() {
        close();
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
        if (!waiting_) {
            asio::error_code error;
            waiting_.emplace(io_).assign(asio::ip::tcp::v4(), fd_, error);
            if (error) return close();
        }
        if (!headArrived_ && !headTimerArmed_) armHeadTimer(); // most heads come whole with the first read
        waiting_->async_wait(asio::ip::tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
            if (error) return self->close();
            self->readAvailable();
        });
    }

    void armHeadTimer() {
        headTimerArmed_ = true;
        headTimer_.emplace(io_, headDue_);
        headTimer_->async_wait([weak = weak_from_this()](const asio::error_code& error) {
            if (auto self = weak.lock(); self && !error && !self->headArrived_) self->close();
        });
    }

    void readAvailable() {
        auto server = server_.lock();
        if (!server) return close();
        for (;;) {
            const ssize_t got = ::recv(fd_, server->scratch.data(), server->scratch.size(), MSG_DONTWAIT);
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
            if (headTimerArmed_) headTimer_->cancel();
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
        const int socket = fd_;
        HTTPResponse response;
        {
            WaitingClient::Scope waiting([socket] { return peerHasLeft(socket); });
            response = server.handler(request);
        }
        finish(response);
    }

    void finish(const HTTPResponse& response) {
        sendAll(fd_, HTTPResponseWriter::serialize(response));
        close();
    }

    // Once only: the descriptor goes with its socket object once that has taken it.
    void close() {
        if (waiting_ && waiting_->is_open()) {
            asio::error_code ignored;
            waiting_->close(ignored);
        } else if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
    }

    int fd_;
    asio::io_context& io_;
    // Made only for a connection that has to wait for bytes, as few do: the socket object then
    // holds the descriptor.
    std::optional<asio::ip::tcp::socket> waiting_;
    std::optional<asio::steady_timer> headTimer_;
    std::weak_ptr<HTTPServer::Core> server_;
    std::string buffer_;                // grows by what arrives
    std::optional<RequestHead> head_;   // once the head has arrived
    std::chrono::steady_clock::time_point headDue_;
    bool headTimerArmed_ = false;
    std::atomic<bool> headArrived_{false}; // read by the head timer, which may run on another thread
};

void HTTPServer::Core::accept() {
    std::weak_ptr<Core> weak = shared_from_this();
    acceptor.async_wait(asio::ip::tcp::acceptor::wait_read, [weak](const asio::error_code& error) {
        auto core = weak.lock();
        if (!core || error == asio::error::operation_aborted) return;
        core->acceptReady();
    });
}

// Takes one waiting connection off the listen queue; with none left, waits for the next.
void HTTPServer::Core::acceptReady() {
    const int socket = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
    if (socket >= 0) return opened(socket);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return accept();
    if (errno == EINTR || errno == ECONNABORTED) {
        asio::post(io, [weak = weak_from_this()] {
            if (auto core = weak.lock()) core->acceptReady();
        });
        return;
    }
    if (!acceptor.is_open()) return;
    // Out of file descriptors and the like: say so, and try again shortly rather than spin.
    log("http accept failed: " + std::error_code(errno, std::generic_category()).message());
    acceptRetry.expires_after(std::chrono::milliseconds(100));
    acceptRetry.async_wait([weak = weak_from_this()](const asio::error_code& waitError) {
        if (auto core = weak.lock(); core && !waitError) core->acceptReady();
    });
}

void HTTPServer::Core::opened(int socket) {
    bool full = false;
    {
        std::lock_guard guard(mutex);
        full = ++open >= options.maxConnections;
        acceptPaused = full;
    }
    // The next connection first, on whichever thread serves the network next: starting this one
    // may run its handler here, for long.
    if (!full) {
        asio::post(io, [weak = weak_from_this()] {
            if (auto core = weak.lock()) core->acceptReady();
        });
    }
    std::make_shared<Connection>(socket, io, weak_from_this())->start(options.headTimeout);
}

// Any thread: the last owner of a connection lets it go.
void HTTPServer::Core::closed() {
    std::lock_guard guard(mutex);
    --open;
    if (!acceptPaused) return;
    acceptPaused = false;
    asio::post(io, [weak = weak_from_this()] {
        if (auto core = weak.lock()) core->acceptReady();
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
        acceptor.non_blocking(true); // accept4 says when the listen queue is empty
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
