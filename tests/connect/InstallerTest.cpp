// Moving the app into ~/Applications and relaunching it, against the scripted workspace.
#include <gtest/gtest.h>

#include <filesystem>

#include "connect/Installer.h"
#include "platform/system/ProcessRunner.h"
#include "log/AppLog.h"
#include "platform/sim/FakeWorkspace.h"
#include "ScratchHome.h"

namespace velotrine {
namespace {

namespace fs = std::filesystem;

struct InstallFixture {
    InstallFixture() {
        source = home.path + "/Downloads/Velotrine.app";
        destination = home.path + "/Applications/Velotrine.app";
        home.write(source + "/Contents/MacOS/Velotrine", "new program", 0755);
        home.write(source + "/Contents/Info.plist", "new list");
        fs::create_symlink("MacOS/Velotrine", source + "/Contents/link");
        workspace.setTrashFolder(home.path + "/Trash");
    }

    Installer::Setup setup() {
        return {workspace, source, destination, home.path + "/program", [this](Seconds delay) { quits.push_back(delay); }};
    }

    void writeOldInstall() {
        home.write(destination + "/Contents/MacOS/Velotrine", "old program", 0755);
        home.write(destination + "/Contents/Info.plist", "old list");
    }

    ScratchHome home;
    FakeWorkspace workspace;
    std::string source;
    std::string destination;
    std::vector<Seconds> quits;
};

// The application log, once every line logged so far has reached it.
std::string logged() {
    AppLog::shared().flush();
    return Files::read(Paths::current().logFile()).value_or("");
}

std::string failureText(const std::string& reason) {
    return "Couldn't copy to Applications (" + reason + "). Drag Velotrine into Applications in Finder instead.";
}

TEST(InstallerTest, CopiesOpensAndQuitsHalfASecondLater) {
    InstallFixture fixture;
    EXPECT_EQ(Installer::moveToApplications(fixture.setup()), std::nullopt);
    EXPECT_EQ(fixture.home.read(fixture.destination + "/Contents/MacOS/Velotrine"), "new program");
    EXPECT_EQ(fs::status(fixture.destination + "/Contents/MacOS/Velotrine").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(fs::read_symlink(fixture.destination + "/Contents/link"), "MacOS/Velotrine");
    EXPECT_EQ(fixture.home.namesIn(fixture.home.path + "/Applications"), std::vector<std::string>{"Velotrine.app"});
    EXPECT_TRUE(fixture.workspace.trashed().empty());
    EXPECT_EQ(fixture.workspace.opened(), std::vector<std::string>{fixture.destination});
    EXPECT_EQ(fixture.quits, std::vector<Seconds>{Seconds(0.5)});
}

TEST(InstallerTest, EarlierCopyGoesToTheTrashAndIsReplaced) {
    InstallFixture fixture;
    fixture.writeOldInstall();
    fixture.workspace.setOpenError("no display");
    EXPECT_EQ(Installer::moveToApplications(fixture.setup()), std::nullopt);
    EXPECT_EQ(fixture.workspace.trashed(), std::vector<std::string>{fixture.destination});
    EXPECT_EQ(fixture.home.read(fixture.home.path + "/Trash/Velotrine.app/Contents/MacOS/Velotrine"), "old program");
    EXPECT_EQ(fixture.home.read(fixture.destination + "/Contents/Info.plist"), "new list");
    EXPECT_NE(logged().find("] installer: open failed: no display\n"), std::string::npos);
    EXPECT_EQ(fixture.quits, std::vector<Seconds>{Seconds(0.5)});
}

TEST(InstallerTest, FailedCopyKeepsTheOldInstallAndTheAppRunning) {
    InstallFixture fixture;
    fixture.writeOldInstall();
    // A named pipe inside the bundle can't be copied: the copy fails part-way.
    ASSERT_EQ(::mkfifo((fixture.source + "/Contents/pipe").c_str(), 0600), 0);
    auto error = Installer::moveToApplications(fixture.setup());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("Couldn't copy to Applications (", 0), 0u);
    EXPECT_NE(error->find("). Drag Velotrine into Applications in Finder instead."), std::string::npos);
    EXPECT_EQ(fixture.home.read(fixture.destination + "/Contents/MacOS/Velotrine"), "old program");
    EXPECT_EQ(fixture.home.namesIn(fixture.home.path + "/Applications"), std::vector<std::string>{"Velotrine.app"});
    EXPECT_TRUE(fixture.workspace.trashed().empty());
    EXPECT_TRUE(fixture.workspace.opened().empty());
    EXPECT_TRUE(fixture.quits.empty());
}

TEST(InstallerTest, TrashThatFailsLeavesEverythingAsItWas) {
    InstallFixture fixture;
    fixture.writeOldInstall();
    fixture.workspace.setTrashError("Permission denied");
    EXPECT_EQ(Installer::moveToApplications(fixture.setup()), failureText("Permission denied"));
    EXPECT_EQ(fixture.home.read(fixture.destination + "/Contents/MacOS/Velotrine"), "old program");
    EXPECT_EQ(fixture.home.namesIn(fixture.home.path + "/Applications"), std::vector<std::string>{"Velotrine.app"});
    EXPECT_TRUE(fixture.workspace.opened().empty());
    EXPECT_TRUE(fixture.quits.empty());
}

TEST(InstallerTest, MissingSourceIsAFailure) {
    InstallFixture fixture;
    fixture.source = fixture.home.path + "/gone/Velotrine.app";
    EXPECT_EQ(Installer::moveToApplications(fixture.setup()), failureText("No such file or directory"));
    EXPECT_TRUE(fixture.home.namesIn(fixture.home.path + "/Applications").empty());
}

TEST(InstallerTest, CopyFromADiskImageIsLogged) {
    InstallFixture fixture;
    fixture.source = "/Volumes/Velotrine/Velotrine.app";
    EXPECT_TRUE(Installer::moveToApplications(fixture.setup()));
    EXPECT_NE(logged().find("] installer: moving from /Volumes/Velotrine/Velotrine.app\n"), std::string::npos);
}

TEST(InstallerTest, RunningCopyThatIsTheDestinationIsLeftAlone) {
    InstallFixture fixture;
    fixture.writeOldInstall();
    fixture.source = fixture.destination;
    EXPECT_EQ(Installer::moveToApplications(fixture.setup()), std::nullopt);
    EXPECT_EQ(fixture.home.read(fixture.destination + "/Contents/MacOS/Velotrine"), "old program");
    EXPECT_TRUE(fixture.workspace.trashed().empty());
    EXPECT_TRUE(fixture.workspace.opened().empty());
    EXPECT_TRUE(fixture.quits.empty());
}

TEST(InstallerTest, RelaunchStartsADelayedShellAndQuits) {
    InstallFixture fixture;
    fixture.workspace.setSpawnError("no shell");
    auto setup = fixture.setup();
    setup.program = "/My Apps/Velotrine.app/Contents/MacOS/Velotrine";
    Installer::relaunch(1.5, setup);
    EXPECT_EQ(fixture.workspace.started(),
              (std::vector<FakeWorkspace::Started>{{"/bin/sh", {"-c", "sleep 1.5; exec \"$0\"", setup.program}}}));
    EXPECT_EQ(fixture.quits, std::vector<Seconds>{Seconds(0)});
}

TEST(InstallerTest, RelaunchScriptStartsAProgramWhosePathHoldsSpaces) {
    ScratchHome home;
    const std::string program = home.path + "/My Apps/it's here";
    home.write(program, "#!/bin/sh\necho relaunched \"$#\"\n", 0755);
    FakeWorkspace workspace;
    Installer::relaunch(0, {workspace, "", "", program, [](Seconds) {}});
    auto started = workspace.started().at(0);
    EXPECT_EQ(ProcessRunner::run(started.program, started.arguments, 10).output, "relaunched 0");
}

TEST(InstallerTest, DelayIsWrittenAsADecimalWithAFraction) {
    const std::pair<double, std::string> cases[] = {
        {0.2, "0.2"}, {1.5, "1.5"}, {2, "2.0"}, {0, "0.0"}, {-1, "0.0"}, {std::nan(""), "0.0"}, {1e9, "3600.0"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Installer::delayText(seconds), text);
}

} // namespace
} // namespace velotrine
