// The built program's "--self-test" as the owner runs it: its report, its status, and a home whose
// settings files and user defaults are byte for byte the same afterwards.
#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::TemporaryFolder;

const std::vector<std::string> checkNames{
    "lock screen: clock and weekday date",
    "lock screen with a notification",
    "passcode screen",
    "black frame is a sleeping screen",
    "home screen is awake",
    "Settings is awake",
    "calendar widget isn't a lock screen",
    "drawn lock screen, read by Vision",
    "pointer seen moving from a to b",
    "nothing moved",
    "the whole screen changing isn't the pointer",
    "pointer stayed put",
    "Settings main page",
    "Settings, AssistiveTouch page",
    "Spotlight results listing Settings",
    "Home screen with the Settings icon",
    "codex: new file",
    "codex: other servers kept",
    "codex: tables after ours kept",
    "codex: old entry and its sub-table removed",
    "codex: one entry",
    "codex: old path seen as another copy",
    "codex: missing",
    "codex: quotes escaped",
    "toml: array table header",
    "toml: quoted header",
    "toml: an array value isn't a header",
    "desktop: added",
    "desktop: other settings kept",
    "desktop: points at this copy",
    "desktop: seen as added",
    "desktop: backup kept",
    "desktop: broken file left alone",
    "desktop: broken file unchanged",
    "codex file: missing at first",
    "codex file: created",
    "codex file: old copy seen",
    "codex file: updated in place",
    "codex file: inline table left alone",
    "claude code: a copy on the disk image is another copy",
    "explain: paused",
    "explain: no Bluetooth",
    "explain: unmatched",
    "explain: engine down",
    "quarantine flags read",
    "quarantine: approved bit",
    "quarantine: none",
    "helper: app not quarantined (built here, or quarantine cleared)",
    "helper: app approved by its owner",
    "helper: app downloaded, not approved yet",
    "ready: nothing to fix",
    "first run: next is Allow Bluetooth",
    "first run: no alarm, just setup",
    "plugged in, not trusted",
    "plugged in, not trusted: notice",
    "cable unplugged: notice",
    "locked: notice",
    "asleep: notice",
    "Bluetooth dropped: Reconnect",
    "Bluetooth off on the Mac",
    "AI app points at an old copy",
    "helper not approved yet: step 5 open",
    "paused shows in the menu bar",
    "AirPlay stopped: notice",
    "payments: Confirm on a transfer asks",
    "payments: the request names amount and recipient",
    "payments: typing a reference passes",
    "payments: Return on a transfer asks",
    "payments: a new amount needs a new approval",
    "payments: a shopping list with prices isn't a payment screen",
    "payments: ticking an item passes",
    "payments: Pay \u20AC12.50 asks anywhere",
    "payments: a reminder to pay rent isn't a button",
    "payments: no side-button key",
    "payments: asking is on until the owner turns it off",
    "payments: the owner can turn it off",
    "payments: the wait for an answer is bounded",
    "payments: drawn transfer read by Vision asks on Confirm",
    "payments: Vision reads amount and recipient",
};

// An owner's home with AI-app settings and the app's own settings in it, both where HOME puts
// them and where the XDG variables do.
class OwnersHome {
public:
    OwnersHome() {
        write("home/.claude.json", R"({"mcpServers":{"velotrine":{"command":"/Applications/Old.app/velotrine"}}})");
        write("home/.codex/config.toml", "model = \"o4\"\n[mcp_servers.velotrine]\ncommand = \"/old\"\n");
        write("home/.config/Claude/claude_desktop_config.json", R"({"theme":"light"})");
        write("home/.config/velotrine/com.quintfold.velotrine.json",
              R"({"link":"airplay","step":3,"setupDone":false,"paused":true,"askBeforePayments":false})");
        write("xdg/Claude/claude_desktop_config.json", R"({"mcpServers":{}})");
        write("xdg/velotrine/com.quintfold.velotrine.json",
              R"({"assistiveTouch":true,"testPassed":false,"phoneWorked":true})");
        fs::create_directories(folder / "tmp");
    }

    std::vector<std::string> environment() const {
        auto entries = testing::privateHome(folder / "home");
        entries.push_back("XDG_CONFIG_HOME=" + folder / "xdg");
        entries.push_back("XDG_STATE_HOME=" + folder / "state"); // the log may be written
        entries.push_back("TMPDIR=" + folder / "tmp");
        return entries;
    }

    // Every file and folder of the home, the XDG folder and the temporary folder, with its bytes.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> found;
        for (const char* top : {"home", "xdg", "tmp"}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder / top)) {
                const std::string path = entry.path().string();
                if (path.starts_with(folder / "home/run")) continue; // the runtime folder
                found[path] = entry.is_regular_file() ? Files::read(path).value_or("<unreadable>") : "<folder>";
            }
        }
        return found;
    }

private:
    void write(const std::string& relative, const std::string& text) {
        const fs::path path = folder / relative;
        fs::create_directories(path.parent_path());
        Files::writeAtomically(path.string(), text);
    }

    TemporaryFolder folder;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(SelfTestCommandTest, EveryCheckPassesAndTheOwnersFilesStayAsTheyWere) {
    const OwnersHome home;
    const auto before = home.contents();
    const testing::ToolRun run = testing::runToCompletion({"--self-test"}, "", home.environment());

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < checkNames.size(); ++i) {
        expected.push_back("ok " + std::to_string(i + 1) + " - " + checkNames[i]);
    }
    expected.push_back("# all 79 passed");
    EXPECT_EQ(linesOf(run.out), expected) << run.err;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(home.contents(), before);
}

TEST(SelfTestCommandTest, AnInterruptedRunCleansUpAndEndsByItsSignal) {
    for (int signal : {SIGINT, SIGTERM}) {
        const OwnersHome home;
        const auto before = home.contents();
        ChildProcess program({testing::programPath(), "--self-test"}, home.environment());
        // The scratch home exists from the first settings-file check on.
        for (std::optional<std::string> line; (line = program.readLine());) {
            if (line->starts_with("ok 28 ")) break;
        }
        ::kill(program.pid(), signal);
        EXPECT_EQ(program.waitForExit(), -1) << "ended by the signal, not by a status";
        EXPECT_EQ(home.contents(), before) << signal;
    }
}

} // namespace
} // namespace velotrine
