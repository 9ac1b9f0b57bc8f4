// The desktop workspace: desktop entries, applications found in /proc, signals, opening and the trash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/paths/Paths.h"
#include "platform/system/ChildProcess.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/LinuxWorkspace.h"
#include "platform/workspace/ProcessTable.h"
#include "platform/workspace/Trash.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& contents, mode_t mode = 0644) {
    Files::makeFolders(fs::path(path).parent_path().string());
    ASSERT_FALSE(Files::writeAtomically(path, contents));
    ::chmod(path.c_str(), mode);
}

// A bundle in ~/Applications whose program is a copy of `program` (sleep(1) unless said otherwise).
std::string makeSleeperBundle(const std::string& name, const std::string& identifier, const std::string& program = "/bin/sleep") {
    std::string bundle = Paths::current().userApplications() + "/" + name + ".app";
    writeFile(bundle + "/Contents/Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>CFBundleIdentifier</key><string>" + identifier + "</string>"
              "<key>CFBundleName</key><string>" + name + "</string>"
              "<key>CFBundleExecutable</key><string>" + name + "</string></dict></plist>\n");
    Files::makeFolders(bundle + "/Contents/MacOS");
    fs::copy_file(program, bundle + "/Contents/MacOS/" + name, fs::copy_options::overwrite_existing);
    return bundle;
}

// A home folder of the test's own for the desktop's per-user folders, the earlier $HOME restored after.
class HomeCleanup {
public:
    HomeCleanup() : previous_(std::getenv("HOME") ? std::getenv("HOME") : "") { ::setenv("HOME", home_.path().c_str(), 1); }
    ~HomeCleanup() { ::setenv("HOME", previous_.c_str(), 1); }
    HomeCleanup(const HomeCleanup&) = delete;
    HomeCleanup& operator=(const HomeCleanup&) = delete;

private:
    testing::TemporaryFolder home_;
    std::string previous_;
};

TEST(DesktopEntryTest, ExecLineBecomesAnArgumentList) {
    HomeCleanup cleanup;
    const std::string path = Paths::current().dataHome() + "/applications/t.desktop";
    const struct {
        std::string exec;
        std::vector<std::string> arguments;
    } cases[] = {
        {"/usr/bin/app --new %U", {"/usr/bin/app", "--new"}},
        {"\"/opt/My App/run\" \"a \\\"quoted\\\" word\" 100%%", {"/opt/My App/run", "a \"quoted\" word", "100%"}},
        {"app --name=%c --from %k --file=%f", {"app", "--name=Thing", "--from", path, "--file="}},
        {"app \"unclosed", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.exec);
        writeFile(path, "# comment\n[Desktop Entry]\nType=Application\nName=Thing\nExec=" + test.exec + "\n[Desktop Action x]\nExec=other\n");
        auto entry = DesktopEntry::read(path);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->name, "Thing");
        EXPECT_EQ(entry->commandLine(), test.arguments);
    }
    for (const std::string body : {"Type=Link\nExec=x", "Type=Application\nHidden=true\nExec=x", "Type=Application\nName=NoExec"}) {
        writeFile(path, "[Desktop Entry]\n" + body + "\n");
        EXPECT_FALSE(DesktopEntry::read(path)) << body;
    }
}

TEST(LinuxWorkspaceTest, KnownApplicationsFromDesktopEntriesAndBundles) {
    HomeCleanup cleanup;
    LinuxWorkspace workspace;
    const std::string entry = Paths::current().dataHome() + "/applications/org.example.entry.desktop";
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=Entry\nExec=/bin/true\n");
    writeFile(Paths::current().dataHome() + "/applications/org.example.hidden.desktop",
              "[Desktop Entry]\nType=Application\nHidden=true\nExec=/bin/true\n");
    const std::string bundle = makeSleeperBundle("Known", "org.example.bundle");

    EXPECT_EQ(workspace.applicationLocation("org.example.entry"), entry);
    EXPECT_EQ(workspace.applicationLocation("org.example.bundle"), bundle);
    EXPECT_EQ(workspace.applicationLocation("org.example.hidden"), std::nullopt);
    EXPECT_EQ(workspace.applicationLocation("org.example.unknown"), std::nullopt);
    EXPECT_EQ(workspace.applicationLocation("../applications/org.example.entry"), std::nullopt);
    EXPECT_EQ(Bundle(bundle).executablePath(), bundle + "/Contents/MacOS/Known");
}

TEST(LinuxWorkspaceTest, RunningBundleIsListedAndOnlyThatProcessIsAskedToQuit) {
    HomeCleanup cleanup;
    LinuxWorkspace workspace;
    const std::string bundle = makeSleeperBundle("Sleeper", "org.example.sleeper");
    auto started = ChildProcess::spawn(bundle + "/Contents/MacOS/Sleeper", {"600"});
    ASSERT_TRUE(started.ok()) << started.error;

    auto running = workspace.runningApplications("org.example.sleeper");
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].pid, started.pid);
    EXPECT_EQ(running[0].name, "Sleeper");
    EXPECT_EQ(running[0].location, bundle);
    EXPECT_FALSE(workspace.isTerminated(running[0]));

    // The same pid with another start time is another process: it gets no signal.
    auto stale = running[0];
    stale.startTime += 1;
    EXPECT_TRUE(workspace.isTerminated(stale));
    EXPECT_FALSE(workspace.terminate(stale));
    workspace.forceTerminate(stale);
    EXPECT_FALSE(workspace.isTerminated(running[0]));

    EXPECT_TRUE(workspace.terminate(running[0]));
    int status = 0;
    ASSERT_EQ(::waitpid(started.pid, &status, 0), started.pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(workspace.isTerminated(running[0]));
    EXPECT_TRUE(workspace.runningApplications("org.example.sleeper").empty());
}

TEST(LinuxWorkspaceTest, AnAppThatIgnoresTheRequestToQuitRefusesItAndIsForced) {
    HomeCleanup cleanup;
    LinuxWorkspace workspace;
    const std::string shell = makeSleeperBundle("Stubborn", "org.example.stubborn", "/bin/sh") + "/Contents/MacOS/Stubborn";
    auto started = ChildProcess::spawn(shell, {"-c", "trap '' TERM; sleep 600"}, {.ownProcessGroup = true});
    ASSERT_TRUE(started.ok()) << started.error;
    auto running = workspace.runningApplications("org.example.stubborn");
    ASSERT_EQ(running.size(), 1u);
    for (int attempt = 0; attempt < 1000 && !ProcessTable::ignores(started.pid, SIGTERM); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    EXPECT_FALSE(workspace.terminate(running[0]));
    EXPECT_FALSE(workspace.isTerminated(running[0]));
    workspace.forceTerminate(running[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(started.pid, &status, 0), started.pid);
    ::killpg(started.pid, SIGKILL); // its sleep
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(LinuxWorkspaceTest, HelperProcessesOfARunningAppAreNotListedAgain) {
    HomeCleanup cleanup;
    LinuxWorkspace workspace;
    const std::string shell = makeSleeperBundle("Multi", "org.example.multi", "/bin/sh") + "/Contents/MacOS/Multi";
    auto started = ChildProcess::spawn(shell, {"-c", "'" + shell + "' -c 'sleep 600; true'; true"}, {.ownProcessGroup = true});
    ASSERT_TRUE(started.ok()) << started.error;
    auto processesOfShell = [&] {
        int count = 0;
        for (const auto& process : ProcessTable::ofCurrentUser()) count += process.executable == shell;
        return count;
    };
    for (int attempt = 0; attempt < 1000 && processesOfShell() < 2; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(processesOfShell(), 2);
    auto running = workspace.runningApplications("org.example.multi");
    ::killpg(started.pid, SIGKILL);
    ::waitpid(started.pid, nullptr, 0);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].pid, started.pid);
}

TEST(LinuxWorkspaceTest, OpeningADesktopEntryRunsItsArgumentList) {
    HomeCleanup cleanup;
    LinuxWorkspace workspace;
    const std::string home = Paths::current().home();
    const std::string program = home + "/.local/share/My Tools/record";
    const std::string record = home + "/.local/share/opened";
    writeFile(program, "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + record + ".part\"\nmv \"" + record + ".part\" \"" + record + "\"\n", 0755);
    const std::string entry = Paths::current().dataHome() + "/applications/org.example.open.desktop";
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=Open\nExec=\"" + program + "\" --new \"$HOME; x\" %U\n");

    EXPECT_EQ(workspace.openApplication(entry), std::nullopt);
    for (int attempt = 0; attempt < 1000 && !Files::exists(record); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Files::read(record), "--new|$HOME; x|");
    EXPECT_TRUE(workspace.openApplication(home + "/nothing.desktop"));
    EXPECT_TRUE(workspace.openApplication(home + "/Nothing.app"));
}

TEST(TrashTest, ItemsKeepTheirOriginAndNeverShareAName) {
    HomeCleanup cleanup;
    const std::string trash = Paths::current().trashFolder();
    const std::string folder = Paths::current().dataHome() + "/old stuff/Velotrine.app";
    for (const std::string contents : {"first", "second"}) {
        writeFile(folder + "/Contents/file", contents);
        EXPECT_EQ(Trash::moveToTrash(folder, trash, std::chrono::system_clock::now()), std::nullopt);
        EXPECT_FALSE(Files::exists(folder));
    }
    EXPECT_EQ(Files::read(trash + "/files/Velotrine.app/Contents/file"), "first");
    EXPECT_EQ(Files::read(trash + "/files/Velotrine.app.2/Contents/file"), "second");
    auto info = Files::read(trash + "/info/Velotrine.app.2.trashinfo").value_or("");
    std::string encoded = Paths::current().dataHome() + "/old%20stuff/Velotrine.app";
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + encoded + "\nDeletionDate=", 0), 0u) << info;
    EXPECT_TRUE(Trash::moveToTrash(folder, trash, std::chrono::system_clock::now()));

    // An item left in the trash without its record is not replaced either.
    writeFile(trash + "/files/lone.txt", "earlier");
    writeFile(Paths::current().home() + "/lone.txt", "later");
    EXPECT_EQ(Trash::moveToTrash(Paths::current().home() + "/lone.txt", trash, std::chrono::system_clock::now()), std::nullopt);
    EXPECT_EQ(Files::read(trash + "/files/lone.txt"), "earlier");
    EXPECT_EQ(Files::read(trash + "/files/lone.txt.2"), "later");
}

} // namespace
} // namespace velotrine
