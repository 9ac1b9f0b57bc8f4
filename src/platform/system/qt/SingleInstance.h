// One running copy for each place the app is installed: the first launch holds the place, and a
// later launch asks that copy to show itself and ends.
#pragma once

#include <string>

#include <QLocalServer>
#include <QObject>

class QLocalSocket;

namespace velotrine {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        first,      // this process is the running copy
        handedOver, // the running copy was asked to show itself
        unanswered, // a running copy holds the place but did not answer
    };

    // The copy installed at `installPath` (the bundle folder).
    explicit SingleInstance(const std::string& installPath);
    ~SingleInstance() override;

    // Takes the place for this process or hands over to the copy that holds it. When this user's
    // runtime folder can't be used the process runs as the only copy, which the log says.
    Claim claim();
    // Lets go of the place, so that a copy launched from now on runs by itself (a relaunch started
    // while this one quits).
    void release();

signals:
    // A later launch asked this copy to show itself.
    void reopened();

private:
    enum class Lock { held, busy, unavailable };
    enum class Answer { shown, gone, silent };

    bool runtimeFolderUsable() const;
    // Takes the lock, kept until release(); `busy` while another process holds it.
    Lock lock();
    Answer askHolder() const;
    void listen();
    void answer(QLocalSocket* socket);

    std::string lockPath_;
    std::string socketPath_;
    int lockFd_ = -1;
    QLocalServer server_;
};

} // namespace velotrine
