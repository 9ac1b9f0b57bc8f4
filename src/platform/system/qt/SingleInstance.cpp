// The place is held by an exclusive lock on a file in the user's runtime folder, which the kernel
// lets go of when the process ends however it ends; the holder listens on a socket beside it
// (this user only) for "reopen" and answers "ok" once its event loop has taken the request.
#include "platform/system/qt/SingleInstance.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include <QDeadlineTimer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log/Log.h"
#include "platform/paths/Paths.h"
#include "util/UUID.h"

namespace velotrine {

namespace {

const UUID installNamespace = *UUID::parse("2C8E5B61-4F0A-4D7E-9B13-7A64C2D9E085");
constexpr const char* request = "reopen\n";
constexpr const char* acknowledgement = "ok\n";
constexpr qint64 longestLine = 64;
// The running copy answers from its event loop, which its engine start-up may hold for several seconds.
constexpr int answerPatience = 30'000;
constexpr int attempts = 50;

std::string keyFor(const std::string& installPath) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(installPath, error);
    return UUID::nameBased(installNamespace, error ? installPath : canonical.string()).text();
}

} // namespace

SingleInstance::SingleInstance(const std::string& installPath)
    : lockPath_(Paths::instanceLock(keyFor(installPath))), socketPath_(Paths::instanceSocket(keyFor(installPath))) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) answer(socket);
    });
}

SingleInstance::~SingleInstance() { release(); }

SingleInstance::Claim SingleInstance::claim() {
    if (!runtimeFolderUsable()) return Claim::first;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Lock taken = lock();
        if (taken == Lock::unavailable) return Claim::first;
        if (taken == Lock::held) {
            listen();
            return Claim::first;
        }
        switch (askHolder()) {
        case Answer::shown: return Claim::handedOver;
        case Answer::silent: return Claim::unanswered;
        case Answer::gone: break; // the holder is quitting, or has yet to listen
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return Claim::unanswered;
}

void SingleInstance::release() {
    server_.close();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool SingleInstance::runtimeFolderUsable() const {
    const std::string folder = Paths::runtimeFolder();
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    // A folder anyone could have made in /tmp must be this user's own and closed to others.
    if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
        (info.st_mode & 077) == 0)
        return true;
    log("instance: " + folder + " isn't a private folder of this user's; a second copy of Velotrine won't be noticed");
    return false;
}

SingleInstance::Lock SingleInstance::lock() {
    const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;
        return Lock::held;
    }
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (fd >= 0 && error == EWOULDBLOCK) return Lock::busy;
    log("instance: can't lock " + lockPath_ + " (" + std::strerror(error) + "); a second copy of Velotrine won't be noticed");
    return Lock::unavailable;
}

SingleInstance::Answer SingleInstance::askHolder() const {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath_));
    if (!socket.waitForConnected(1000)) return Answer::gone;
    socket.write(request);
    if (!socket.waitForBytesWritten(1000)) return Answer::gone;
    QDeadlineTimer deadline(answerPatience);
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState) return Answer::gone;
        if (deadline.hasExpired()) return Answer::silent;
        socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    return socket.readLine(longestLine) == acknowledgement ? Answer::shown : Answer::gone;
}

void SingleInstance::listen() {
    // Holding the lock, a socket left on disk can only be that of a copy that has ended.
    QLocalServer::removeServer(QString::fromStdString(socketPath_));
    if (!server_.listen(QString::fromStdString(socketPath_)))
        log("instance: can't listen on " + socketPath_ + " (" + server_.errorString().toStdString() +
            "); opening Velotrine again won't show this copy");
}

void SingleInstance::answer(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > longestLine) socket->abort();
            return;
        }
        const bool reopen = socket->readLine(longestLine) == request;
        if (reopen) {
            socket->write(acknowledgement);
            socket->flush();
        }
        socket->disconnectFromServer();
        if (reopen) emit reopened();
    });
}

} // namespace velotrine
