// User defaults on disk: typed values, changes made by other processes, and suites that can be removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/defaults/FileDefaults.h"
#include "platform/paths/Paths.h"
#include "support/NestedJson.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"
#include "util/TimeText.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

class DefaultsTest : public ::testing::Test {
protected:
    testing::TemporaryFolder folder;
    std::string path = folder / "velotrine/com.example.json";
};

TEST_F(DefaultsTest, ValuesKeepTheirTypesAcrossInstances) {
    FileDefaults defaults(path);
    EXPECT_EQ(defaults.value("link"), std::nullopt);
    ASSERT_FALSE(defaults.set("link", "airplay"));
    ASSERT_FALSE(defaults.set("paused", true));
    ASSERT_FALSE(defaults.set("step", 3));
    ASSERT_FALSE(defaults.set("scale", 1.5));

    FileDefaults reread(path);
    EXPECT_EQ(reread.string("link"), "airplay");
    EXPECT_EQ(reread.boolean("paused"), true);
    EXPECT_EQ(reread.integer("step"), 3);
    EXPECT_EQ(reread.number("step"), 3.0);
    EXPECT_EQ(reread.number("scale"), 1.5);
    // A value of another type reads as absent through the typed reads.
    EXPECT_EQ(reread.boolean("link"), std::nullopt);
    EXPECT_EQ(reread.string("paused"), std::nullopt);
    EXPECT_EQ(reread.integer("scale"), std::nullopt);
    EXPECT_EQ(reread.boolean("missing"), std::nullopt);

    ASSERT_FALSE(reread.remove("paused"));
    EXPECT_EQ(FileDefaults(path).value("paused"), std::nullopt);
    EXPECT_EQ(FileDefaults(path).string("link"), "airplay");
}

TEST_F(DefaultsTest, AChangeByAnotherProcessIsSeenAtTheNextRead) {
    FileDefaults mine(path);
    ASSERT_FALSE(mine.set("askBeforePayments", true));
    EXPECT_EQ(mine.boolean("askBeforePayments"), true);

    // Replaced as a whole, as another copy of the program writes it.
    ASSERT_FALSE(Files::writeAtomically(path, R"({"askBeforePayments": false, "setupDone": true})"));
    EXPECT_EQ(mine.boolean("askBeforePayments"), false);

    // Rewritten in place (same file, other contents).
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(file);
        std::fputs(R"({"askBeforePayments": true, "setupDone": true})", file);
        std::fclose(file);
    }
    EXPECT_EQ(mine.boolean("askBeforePayments"), true);

    // A write keeps what the other process stored meanwhile.
    ASSERT_FALSE(mine.set("paused", true));
    FileDefaults other(path);
    EXPECT_EQ(other.boolean("setupDone"), true);
    EXPECT_EQ(other.boolean("paused"), true);

    fs::remove(path);
    EXPECT_EQ(mine.value("setupDone"), std::nullopt) << "a removed file is an empty domain";
}

TEST_F(DefaultsTest, ADamagedFileReadsAsEmptyAndIsKeptAsideByTheNextWrite) {
    const std::string folderPath = fs::path(path).parent_path();
    fs::create_directories(folderPath);
    std::set<std::string> kept;
    const struct {
        std::string contents;
        bool damaged;
    } cases[] = {{"{\"paused\": true, \"link\": \"airplay\"", true}, {"[true]", true}, {"", false}, {" \r\n", false},
                 {"{ }\r\n", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.contents);
        ASSERT_FALSE(Files::writeAtomically(path, test.contents));
        FileDefaults defaults(path);
        EXPECT_EQ(defaults.value("paused"), std::nullopt);
        ::testing::internal::CaptureStderr();
        const std::string earliest = TimeText::fileNameStamp(std::chrono::system_clock::now());
        ASSERT_FALSE(defaults.set("paused", false));
        const std::string latest = TimeText::fileNameStamp(std::chrono::system_clock::now());
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(FileDefaults(path).boolean("paused"), false);

        std::vector<std::string> added;
        for (const auto& entry : fs::directory_iterator(folderPath)) {
            std::string name = entry.path().filename();
            if (name != "com.example.json" && kept.insert(name).second) added.push_back(name);
        }
        if (!test.damaged) {
            EXPECT_EQ(added, std::vector<std::string>{}) << "nothing to keep";
            continue;
        }
        ASSERT_EQ(added.size(), 1u);
        const std::string stamp = added[0].substr(std::string("com.example.json.damaged-").size(), earliest.size());
        EXPECT_TRUE(stamp == earliest || stamp == latest) << added[0];
        EXPECT_EQ(Files::read(folderPath + "/" + added[0]), test.contents);
        EXPECT_NE(logged.find("moved it to " + folderPath + "/" + added[0] + "\n"), std::string::npos) << logged;
    }
}

TEST_F(DefaultsTest, AFileEmptiedByThisProcessIsNotTakenForDamaged) {
    ASSERT_FALSE(FileDefaults(path).set("paused", true));
    FileDefaults defaults(path);
    ASSERT_FALSE(defaults.remove("paused"));
    ASSERT_FALSE(defaults.set("step", 2));
    ASSERT_FALSE(defaults.removePersistentDomain());
    ASSERT_FALSE(defaults.set("step", 3));
    EXPECT_EQ(FileDefaults(path).integer("step"), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

TEST_F(DefaultsTest, AFileNestedTooDeepReadsAsDamaged) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_FALSE(Files::writeAtomically(path, R"({"paused": true, "deep": )" + testing::nestedJson(1'000'000) + "}"));
    FileDefaults defaults(path);
    EXPECT_EQ(defaults.value("paused"), std::nullopt);
    ASSERT_FALSE(defaults.set("paused", false));
    EXPECT_EQ(FileDefaults(path).boolean("paused"), false);
}

TEST_F(DefaultsTest, SuitesAreSeparateFilesThatCanBeRemoved) {
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    auto suite = Defaults::suite("velotrine.selftest.42");
    ASSERT_TRUE(suite);
    ASSERT_FALSE(suite->set("askBeforePayments", false));
    std::string file = Paths::current().defaultsFile("velotrine.selftest.42");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Defaults::suite("velotrine.selftest.42")->boolean("askBeforePayments"), false);

    ASSERT_FALSE(suite->removePersistentDomain());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(suite->value("askBeforePayments"), std::nullopt);
    EXPECT_FALSE(suite->removePersistentDomain()) << "removing a domain that is gone is no error";

    for (const char* name : {"", ".", "..", "../escape", "a/b"}) EXPECT_FALSE(Defaults::suite(name)) << name;
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(DefaultsTest, AnUnusablePlaceIsReportedAndLeftAlone) {
    fs::create_directories(path); // a folder where the file should be
    FileDefaults defaults(path);
    EXPECT_TRUE(defaults.set("paused", true));
    EXPECT_EQ(defaults.value("paused"), std::nullopt) << "nothing claims to be stored";
    EXPECT_TRUE(fs::is_directory(path));
}

} // namespace
} // namespace velotrine
