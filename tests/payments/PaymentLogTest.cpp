// The approvals log on disk: one private file, one whole JSON line per decision, in call order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "log/AppLog.h"
#include "payments/PaymentLog.h"
#include "platform/paths/Paths.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

class PaymentLogTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("VELOTRINE_APPROVALS_LOG", path.c_str(), 1); }
    void TearDown() override {
        PaymentLog::flush();
        unsetenv("VELOTRINE_APPROVALS_LOG");
    }
    std::vector<std::string> lines() {
        PaymentLog::flush();
        std::vector<std::string> out;
        std::istringstream text(Files::read(path).value_or(""));
        for (std::string line; std::getline(text, line);) out.push_back(line);
        return out;
    }
    testing::TemporaryFolder folder;
    std::string path = folder / "not/yet/approvals.jsonl";
};

TEST_F(PaymentLogTest, EntriesAreCompactSortedAndEscapeSlashes) {
    auto at = std::chrono::system_clock::time_point(std::chrono::seconds(1772357400)); // 2026-03-01 09:30 UTC
    EXPECT_EQ(PaymentLog::entry("refused", "/tap: couldn't see", std::nullopt, at),
              R"({"at":"2026-03-01T09:30:00Z","detail":"\/tap: couldn't see","event":"refused"})");
    EXPECT_EQ(PaymentLog::entry("asked", "tap “Pay”: €5", "a price button", at),
              R"({"at":"2026-03-01T09:30:00Z","detail":"tap “Pay”: €5","event":"asked","why":"a price button"})");
}

TEST_F(PaymentLogTest, TheFirstEntryMakesAPrivateFileInANewFolder) {
    PaymentLog::record("asked", "press Return: €5", "Enter on a payment screen showing €5");
    PaymentLog::record("denied", "press Return: €5");
    auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    Json asked = Json::parse(written[0]);
    Json denied = Json::parse(written[1]);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked["why"], "Enter on a payment screen showing €5");
    EXPECT_EQ(denied.size(), 3u);
    EXPECT_EQ(denied["event"], "denied");
    EXPECT_EQ(denied["at"].get<std::string>().size(), std::string("2026-03-01T09:30:00Z").size());
    EXPECT_EQ(denied["at"].get<std::string>().back(), 'Z');
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PaymentLogTest, TheApplicationLogShowsTheReasonInParentheses) {
    PaymentLog::record("asked", "tap “Confirm”: €9 to Jo", "\"Confirm\" on a payment screen");
    AppLog::shared().flush();
    auto appLog = Files::read(Paths::current().logFile()).value_or("");
    EXPECT_NE(appLog.find("] payment asked: tap “Confirm”: €9 to Jo (\"Confirm\" on a payment screen)\n"), std::string::npos);
}

TEST_F(PaymentLogTest, EntriesFromTwoThreadsKeepCallOrderAndAFileRemovedIsMadeAgain) {
    std::thread([] { PaymentLog::record("setting", "Ask me before payments turned off"); }).join();
    std::thread([] { PaymentLog::record("setting", "Ask me before payments turned on"); }).join();
    auto written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(Json::parse(written[0])["detail"], "Ask me before payments turned off");
    EXPECT_EQ(Json::parse(written[1])["detail"], "Ask me before payments turned on");

    fs::remove(path);
    PaymentLog::record("refused", "/tap: couldn't see the screen right after a payment was showing");
    written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find(R"("detail":"\/tap: )"), std::string::npos);
}

TEST_F(PaymentLogTest, AnUnwritablePlaceLosesOnlyThatEntry) {
    fs::create_directories(path); // a folder where the file should be
    PaymentLog::record("denied", "lost");
    PaymentLog::flush();
    EXPECT_TRUE(fs::is_directory(path));
    unsetenv("VELOTRINE_APPROVALS_LOG");
    EXPECT_EQ(PaymentLog::url(), Paths::current().approvalsLog());
}

} // namespace
} // namespace velotrine
