// The main queue on Qt's event loop: work from any thread runs on the loop's thread, delayed work when due.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "UiTest.h"
#include "util/qt/QtMainQueue.h"

namespace velotrine {
namespace {

TEST(QtMainQueueTest, WorkFromAnyThreadRunsOnTheEventLoopInDueOrder) {
    testing::ensureApplication();
    MainQueue queue;
    QtMainQueue driver(queue);
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    auto record = [&](const char* what) {
        ran.push_back(what);
        threads.push_back(std::this_thread::get_id());
    };
    queue.after(Seconds(0.2), [&] { record("after 0.2 s"); });
    std::thread([&] {
        queue.after(Seconds(0.1), [&] { record("after 0.1 s, from another thread"); });
        queue.post([&] { record("posted from another thread"); });
    }).join();

    QElapsedTimer waited;
    waited.start();
    while (ran.size() < 3 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted from another thread", "after 0.1 s, from another thread", "after 0.2 s"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

} // namespace
} // namespace velotrine
