// "--render-steps" as the owner runs it: the built program with a home of its own and no display.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> shotNames{
    "00-overview-first-run", "00-overview-halfway", "00-overview-ready", "00-overview-locked",
    "00-overview-unplugged", "00-overview-bluetooth-dropped", "00-overview-paused", "01-bluetooth",
    "01-bluetooth-off", "02-screen-cable", "02-screen-untrusted", "02-screen-nothing-plugged",
    "02-screen-airplay", "03-pair", "03-pair-waiting", "04-assistivetouch",
    "04-assistivetouch-seen", "05-connect-ai", "05-connect-ai-blocked", "06-try-it",
    "06-try-it-passed", "06-try-it-no-pointer", "06-try-it-locked"};
const std::vector<std::string> iconNames{"menubar-ready", "menubar-setup", "menubar-attention", "menubar-paused"};
const char* const usage = "usage: VelotrineApp --render-steps <dir> [--image phone.jpg]\n";

// The width and height a PNG file's header gives; nothing for another file.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    const auto bytes = Files::read(path);
    if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>((*bytes)[at + i]);
        return static_cast<int>(value);
    };
    return std::pair{number(16), number(20)};
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The owner's home with settings of their own in it, and what the program is run with there: no
// display, so it has to draw offscreen by itself, and a temporary folder that can be looked into.
class RenderStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home / ".config/velotrine");
        fs::create_directories(home / "tmp");
        // Some of the app's settings set, the others absent.
        ASSERT_FALSE(Files::writeAtomically(settings, R"({"askBeforePayments":false,"link":"airplay","paused":true,"step":3})"));
        settingsBefore = *Files::read(settings);
        ::stat(settings.c_str(), &statBefore);
        environment = testing::privateHome(home.path());
        for (const char* entry : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.emplace_back(entry);
        environment.push_back("TMPDIR=" + (home / "tmp"));
    }

    std::vector<std::string> paths(const std::vector<std::string>& names, const std::string& folder) const {
        std::vector<std::string> made;
        for (const auto& name : names) made.push_back(folder + "/" + name + ".png");
        return made;
    }

    // The owner's settings file is the one it was, untouched, and it is the only settings file.
    void expectSettingsUntouched() const {
        EXPECT_EQ(Files::read(settings), settingsBefore);
        struct stat now {};
        ::stat(settings.c_str(), &now);
        EXPECT_EQ(now.st_ino, statBefore.st_ino);
        EXPECT_EQ(now.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
        EXPECT_EQ(namesIn(home / ".config/velotrine"), std::set<std::string>{"com.quintfold.velotrine.json"});
        EXPECT_TRUE(namesIn(home / "tmp").empty());
    }

    testing::TemporaryFolder home;
    const std::string settings = home / ".config/velotrine/com.quintfold.velotrine.json";
    std::optional<std::string> settingsBefore;
    struct stat statBefore {};
    std::vector<std::string> environment;
};

TEST_F(RenderStepsTest, WritesEveryPageAndIconAndPrintsThePagesInOrder) {
    // A relative folder is taken from the working folder; the printed paths are whole.
    const std::string working = fs::current_path();
    fs::current_path(home.path());
    auto run = testing::runToCompletion({"--render-steps", "pictures/new"}, "", environment);
    fs::current_path(working);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string folder = home / "pictures/new";
    EXPECT_EQ(linesOf(run.out), paths(shotNames, folder));
    for (const auto& path : paths(shotNames, folder)) EXPECT_EQ(pngSize(path), std::pair(1760, 1360)) << path;
    std::set<std::string> icons; // four states, four different pictures
    for (const auto& path : paths(iconNames, folder)) {
        EXPECT_EQ(pngSize(path), std::pair(144, 144)) << path;
        icons.insert(Files::read(path).value_or(""));
    }
    EXPECT_EQ(icons.size(), iconNames.size());
    EXPECT_EQ(namesIn(folder).size(), shotNames.size() + iconNames.size());
    expectSettingsUntouched();
}

TEST_F(RenderStepsTest, OptionsChooseTheShots) {
    auto named = [](const std::string& part) {
        std::vector<std::string> names;
        for (const auto& name : shotNames)
            if (name.find(part) != std::string::npos) names.push_back(name);
        return names;
    };
    const struct {
        std::vector<std::string> args; // after the folder
        std::vector<std::string> shots;
    } cases[] = {
        {{"--only", "06-try-it"}, named("06-try-it")},
        {{"--only", "overview", "--only", "06"}, named("overview")},
        {{"--image", "missing.png", "--only", "Overview"}, {}},
        {{"--only", "nothing has this"}, {}},
    };
    ASSERT_EQ(named("06-try-it").size(), 4u);
    ASSERT_EQ(named("overview").size(), 7u);
    for (const auto& c : cases) {
        const testing::TemporaryFolder out;
        std::vector<std::string> args{"--render-steps", out.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = testing::runToCompletion(args, "", environment);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(linesOf(run.out), paths(c.shots, out.path())) << c.args[1];
        std::set<std::string> files;
        for (const auto& name : c.shots) files.insert(name + ".png");
        for (const auto& name : iconNames) files.insert(name + ".png");
        EXPECT_EQ(namesIn(out.path()), files) << c.args[1];
    }
    expectSettingsUntouched();
}

TEST_F(RenderStepsTest, WithoutAFolderItPrintsItsUsage) {
    auto run = testing::runToCompletion({"--render-steps"}, "", environment);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, usage);
    expectSettingsUntouched();
}

// A folder that can't be made: every path is still printed, and the failures are said and end
// the run with a failing status.
TEST_F(RenderStepsTest, PicturesThatCantBeWrittenFailTheRun) {
    ASSERT_FALSE(Files::writeAtomically(home / "file", "not a folder"));
    const std::string folder = home / "file/pictures";
    auto run = testing::runToCompletion({"--render-steps", folder, "--only", "paused"}, "", environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(linesOf(run.out), paths({"00-overview-paused"}, folder));
    const auto errors = linesOf(run.err);
    ASSERT_EQ(errors.size(), 1 + iconNames.size()) << run.err;
    EXPECT_EQ(errors[0].rfind("can't write " + folder + "/00-overview-paused.png: ", 0), 0u) << errors[0];
    expectSettingsUntouched();
}

// Ctrl+C ends the run between two pictures: each written file is whole, no temporary file is
// left, and the owner's settings are as they were.
TEST_F(RenderStepsTest, AStoppedRunLeavesNothingBehind) {
    const testing::TemporaryFolder out;
    testing::ChildProcess renderer({testing::programPath(), "--render-steps", out.path()}, environment);
    const auto first = renderer.readLine(std::chrono::seconds(120));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, out / (shotNames[0] + ".png"));
    ::kill(renderer.pid(), SIGINT);
    EXPECT_EQ(renderer.waitForExit(std::chrono::seconds(60)), -1); // ended by the signal
    for (const auto& name : namesIn(out.path())) {
        EXPECT_NE(name[0], '.') << name;
        EXPECT_TRUE(pngSize(out / name).has_value()) << name;
    }
    EXPECT_LT(namesIn(out.path()).size(), shotNames.size());
    expectSettingsUntouched();
}

} // namespace
} // namespace velotrine
