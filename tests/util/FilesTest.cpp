// Atomic writes: whole files only, modes kept, links followed.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <dlfcn.h>
#include <sys/stat.h>

#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace {
std::atomic<bool> umaskChanged{false};
}

// The umask belongs to the whole process: while it is changed, a file or folder that any other
// thread creates gets the wrong mode. Every change made in this program passes here.
extern "C" mode_t umask(mode_t mask) noexcept {
    static auto* real = reinterpret_cast<mode_t (*)(mode_t)>(dlsym(RTLD_NEXT, "umask"));
    mode_t previous = real(mask);
    if (previous != mask) umaskChanged = true;
    return previous;
}

namespace velotrine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    mode_t modeOf(const std::string& path) {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }
    testing::TemporaryFolder temporary;
    const std::string& folder = temporary.path();
};

// Sets the process's umask for one scope.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : before_(::umask(mask)) {}
    ~UmaskScope() { ::umask(before_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t before_;
};

// Under a umask that masks bits of the file's mode, only a kept mode stays as it was.
TEST_F(FilesTest, ReplacesTheWholeFileAndKeepsItsMode) {
    std::string path = folder + "/settings.json";
    ASSERT_FALSE(Files::writeAtomically(path, "old contents"));
    chmod(path.c_str(), 0640);
    {
        const UmaskScope narrow(077);
        ASSERT_FALSE(Files::writeAtomically(path, "new"));
    }
    EXPECT_EQ(Files::read(path), "new");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(FilesTest, AFolderIsNotReadAsAnEmptyFile) {
    EXPECT_EQ(Files::read(folder), std::nullopt);
    ASSERT_FALSE(Files::writeAtomically(folder + "/empty", ""));
    EXPECT_EQ(Files::read(folder + "/empty"), "");
}

TEST_F(FilesTest, FollowsASymbolicLinkToItsTarget) {
    fs::create_directory(folder + "/real");
    std::string target = folder + "/real/config.toml";
    ASSERT_FALSE(Files::writeAtomically(target, "a = 1\n"));
    fs::create_symlink("real/config.toml", folder + "/link.toml");
    ASSERT_FALSE(Files::writeAtomically(folder + "/link.toml", "a = 2\n"));
    EXPECT_TRUE(fs::is_symlink(folder + "/link.toml"));
    EXPECT_EQ(Files::read(target), "a = 2\n");
}

TEST_F(FilesTest, ANewFileGetsItsModeLessTheUmaskWithoutTheUmaskChanging) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{027, 0640}, {077, 0600}, {0, 0644}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.umask);
        mode_t before = ::umask(test.umask);
        umaskChanged = false;
        std::string path = folder + "/new-" + std::to_string(test.umask);
        ASSERT_FALSE(Files::writeAtomically(path, "x"));
        EXPECT_FALSE(umaskChanged);
        EXPECT_EQ(modeOf(path), test.mode);
        ::umask(before);
    }
}

TEST_F(FilesTest, ExactModeForFilesHoldingSecrets) {
    std::string path = folder + "/approvals.jsonl";
    ASSERT_FALSE(Files::writeAtomically(path, "x", {.newFileMode = 0600, .exactMode = true}));
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(FilesTest, MovingAsideNeverReplacesAnEarlierFile) {
    std::string path = folder + "/settings.json";
    std::vector<std::string> kept;
    for (const char* contents : {"first", "second", "third"}) {
        ASSERT_FALSE(Files::writeAtomically(path, contents));
        auto moved = Files::moveAside(path, "damaged");
        ASSERT_FALSE(moved.error) << *moved.error;
        EXPECT_EQ(moved.path.rfind(path + ".damaged-", 0), 0u) << moved.path;
        EXPECT_EQ(Files::read(moved.path), contents);
        kept.push_back(moved.path);
    }
    EXPECT_FALSE(Files::exists(path));
    EXPECT_EQ(Files::read(kept[0]), "first");
    EXPECT_EQ(Files::read(kept[1]), "second");
    EXPECT_FALSE(Files::moveAside(path, "damaged").error->empty()) << "nothing there to move";
}

TEST_F(FilesTest, AFailedWriteSaysWhyAndLeavesNothing) {
    auto error = Files::writeAtomically(folder + "/missing/file", "x");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
    EXPECT_FALSE(Files::read(folder + "/missing/file"));
}

} // namespace
} // namespace velotrine
