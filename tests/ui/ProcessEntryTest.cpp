// The built program's first argument picks what runs: the five options, a tool command, or the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/AppInfo.h"
#include "platform/workspace/Bundle.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"

namespace velotrine {
namespace {

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ProcessEntryTest, OptionsRunTheirToolAndEndWithItsStatus) {
    const std::string version = "Velotrine " + AppInfo::versionOf(Bundle(VELOTRINE_BUNDLE)) + "\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out; // exactly, or the start of each line when `outLines` is set
        int outLines;
        std::string err;
    } cases[] = {
        {{"--version"}, 0, version, 0, ""},
        {{"--version", "--self-test", "more"}, 0, version, 0, ""},
        {{"--helper-check"}, 0, "state: ", 1, ""},
        {{"--helper-check", "run"}, 0, "state: ", 2, ""},
        {{"--helper-check", "RUN"}, 0, "state: ", 1, ""},
        {{"--helper-check", "other"}, 0, "state: ", 1, ""},
        {{"--guard-check"}, 2, "", 0, "usage: VelotrineApp --guard-check <fixtures.json>\n"},
        {{"--render-steps"}, 2, "", 0, "usage: VelotrineApp --render-steps <dir> [--image phone.jpg]\n"},
    };
    testing::TemporaryFolder home;
    for (const auto& c : cases) {
        auto run = testing::runToCompletion(c.args, "", testing::privateHome(home.path()));
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_EQ(run.err, c.err) << c.args[0];
        if (c.outLines == 0) {
            EXPECT_EQ(run.out, c.out) << c.args[0];
            continue;
        }
        EXPECT_EQ(lines(run.out), c.outLines) << c.args[0] << ": " << run.out;
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
        if (c.outLines == 2) {
            EXPECT_NE(run.out.find("\nrun: "), std::string::npos) << run.out;
        }
    }
}

// The running app holds its place by a socket in its runtime folder.
bool appIsRunning(const std::string& runtime) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(runtime, error))
        if (entry.path().extension() == ".socket") return true;
    return false;
}

TEST(ProcessEntryTest, AnythingElseStartsTheAppAndPrintsNothing) {
    const std::vector<std::vector<std::string>> cases{{}, {"--Version"}, {"-v"}, {"--help"}, {"not-a-tool"}, {""}};
    for (const auto& args : cases) {
        testing::TemporaryFolder home;
        auto environment = testing::offscreenApp(home.path());
        environment.push_back("VELOTRINE_NO_ENGINE=1");
        std::vector<std::string> command{testing::programPath()};
        command.insert(command.end(), args.begin(), args.end());
        testing::ChildProcess app(command, environment);
        bool running = false;
        for (int i = 0; i < 400 && !(running = appIsRunning(home / "run")); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_TRUE(running) << (args.empty() ? "no argument" : "\"" + args[0] + "\"");
        app.terminate();
        const auto outputs = app.collectOutputs("");
        EXPECT_EQ(app.waitForExit(), 0);
        EXPECT_EQ(outputs.out, "");
    }
}

} // namespace
} // namespace velotrine
