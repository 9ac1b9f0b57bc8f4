// Started again for the OpenMP thread limit, the program keeps its name and its command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine {
namespace {

std::string procFile(pid_t pid, const std::string& name) {
    return Files::read("/proc/" + std::to_string(pid) + "/" + name).value_or("");
}

TEST(OpenMPThreadLimitTest, TheProgramStartedAgainKeepsItsNameAndArguments) {
    // Started through a link of another name, as a launcher or a user's alias may start it.
    testing::TemporaryFolder folder;
    const std::string link = folder / "velotrine-link";
    std::filesystem::create_symlink(testing::programPath(), link);
    const std::string still = std::string(VELOTRINE_FIXTURES) + "/settings-light.png";
    testing::ChildProcess program({link, "usb-serve", "--image", still}, {"OMP_THREAD_LIMIT"});
    ASSERT_TRUE(program.started());
    program.writeLine("info");
    ASSERT_TRUE(program.readLine()); // answered after the program started again

    EXPECT_EQ(procFile(program.pid(), "comm"), "Velotrine\n");
    const std::string argv = std::string(link) + '\0' + "usb-serve" + '\0' + "--image" + '\0' + still + '\0';
    EXPECT_EQ(procFile(program.pid(), "cmdline"), argv);
    const std::string environment = '\0' + procFile(program.pid(), "environ");
    EXPECT_NE(environment.find(std::string("\0OMP_THREAD_LIMIT=1\0", 20)), std::string::npos);
    program.writeLine("quit");
    EXPECT_EQ(program.waitForExit(), 0);
}

} // namespace
} // namespace velotrine
