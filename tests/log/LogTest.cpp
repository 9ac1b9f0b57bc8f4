// The log line, the log file's size limit, and logging that survives a broken file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "log/AppLog.h"
#include "log/Log.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

class AppLogTest : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary;
    const std::string& folder = temporary.path();
    std::string path = temporary / "Logs/Velotrine.log";
};

TEST_F(AppLogTest, CreatesItsFolderAndAppends) {
    AppLog appLog(path);
    appLog.write("one\n");
    appLog.write("two\nlines\n");
    appLog.flush();
    EXPECT_EQ(Files::read(path), "one\ntwo\nlines\n");
}

TEST_F(AppLogTest, StartsAfreshOnlyAboveTheSizeLimit) {
    for (long long size : {AppLog::sizeLimit, AppLog::sizeLimit + 1}) {
        fs::create_directories(folder + "/Logs");
        ASSERT_FALSE(Files::writeAtomically(path, std::string(static_cast<std::size_t>(size), 'x')));
        AppLog appLog(path);
        appLog.write("new\n");
        appLog.flush();
        auto expected = size > AppLog::sizeLimit ? 4 : size + 4;
        EXPECT_EQ(static_cast<long long>(fs::file_size(path)), expected) << size;
    }
}

TEST_F(AppLogTest, AFileThatCannotBeOpenedTurnsFileLoggingOffQuietly) {
    fs::create_directories(folder + "/Logs/Velotrine.log"); // a folder where the file should be
    AppLog appLog(path);
    appLog.write("lost\n");
    appLog.write("lost too\n");
    appLog.flush();
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(LogTest, StampsLocalTimeWithoutZoneOrFraction) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(logTimestamp(1797671327), "2026-12-19T09:08:47");
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    EXPECT_EQ(logTimestamp(1797671327), "2026-12-19T10:08:47");
    unsetenv("TZ");
    tzset();
}

TEST(LogTest, WritesOneStampedLineToStandardErrorAndTheFile) {
    ::testing::internal::CaptureStderr();
    log("engine: two\nlines");
    std::string written = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(written.size(), std::string("[2026-12-18T09:08:47] engine: two\nlines\n").size());
    EXPECT_EQ(written.front(), '[');
    EXPECT_EQ(written.substr(20), "] engine: two\nlines\n");
    AppLog::shared().flush();
    auto file = Files::read(std::string(std::getenv("HOME")) + "/.local/state/velotrine/Velotrine.log");
    ASSERT_TRUE(file);
    EXPECT_NE(file->find(written), std::string::npos);
}

} // namespace
} // namespace velotrine
