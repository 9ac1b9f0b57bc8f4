// One running copy per installation: a later claim hands over to the holder, which hears of it;
// once the holder lets go, the next claim holds the place itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include <QCoreApplication>
#include <QSignalSpy>

#include <sys/stat.h>

#include "UiTest.h"
#include "platform/system/qt/SingleInstance.h"
#include "support/TemporaryFolder.h"

namespace velotrine {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureApplication();
        ::mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    // A claim made off the main thread, as a second launch makes it, while this thread's event
    // loop lets the holder answer.
    SingleInstance::Claim claimElsewhere(const std::string& installPath) {
        auto claim = std::async(std::launch::async, [&] { return SingleInstance(installPath).claim(); });
        while (claim.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QCoreApplication::processEvents();
        return claim.get();
    }

    testing::TemporaryFolder folder;
    std::string runtime = folder / "run";
};

TEST_F(SingleInstanceTest, ALaterLaunchOfTheSameInstallationHandsOverToTheRunningCopy) {
    SingleInstance running("/opt/Velotrine.app");
    ASSERT_EQ(running.claim(), SingleInstance::Claim::first);
    QSignalSpy reopened(&running, &SingleInstance::reopened);

    EXPECT_EQ(claimElsewhere("/opt/Velotrine.app"), SingleInstance::Claim::handedOver);
    QCoreApplication::processEvents();
    EXPECT_EQ(reopened.count(), 1);
    // Another installation runs by itself.
    EXPECT_EQ(claimElsewhere("/home/owner/Applications/Velotrine.app"), SingleInstance::Claim::first);
    EXPECT_EQ(reopened.count(), 1);

    // A copy that quits lets go, and the next launch is the running copy itself.
    running.release();
    EXPECT_EQ(claimElsewhere("/opt/Velotrine.app"), SingleInstance::Claim::first);
}

TEST_F(SingleInstanceTest, ARuntimeFolderOthersCanReachIsNotUsed) {
    ASSERT_EQ(::chmod(runtime.c_str(), 0777), 0);
    SingleInstance running("/opt/Velotrine.app");
    EXPECT_EQ(running.claim(), SingleInstance::Claim::first);
    // Nothing was put in the folder, so a second launch runs as well (the log says why).
    EXPECT_EQ(claimElsewhere("/opt/Velotrine.app"), SingleInstance::Claim::first);
}

} // namespace
} // namespace velotrine
