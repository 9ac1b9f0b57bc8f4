// Who listens on the AirPlay port, from a process folder laid out as /proc, and what that says of the receiver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AirPlayReceiver.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

const char* const tableHead = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

std::string socketLine(const char* local, const char* state, const char* inode) {
    return std::string("   0: ") + local + " 00000000:0000 " + state + " 00000000:00000000 00:00000000 00000000  1000        0 " +
           inode + " 1 0000000000000000 100 0 0 10 0\n";
}

void process(const testing::TemporaryFolder& proc, const std::string& pid, const std::string& comm, const std::string& inode) {
    Files::makeFolders(proc / pid + "/fd");
    Files::writeAtomically(proc / pid + "/comm", comm + "\n");
    std::filesystem::create_symlink("socket:[" + inode + "]", proc / pid + "/fd/3");
}

TEST(AirPlayReceiverTest, FindsTheListenersOfThePortAndTheProcessesHoldingThem) {
    testing::TemporaryFolder proc;
    Files::makeFolders(proc / "net");
    Files::writeAtomically(proc / "net/tcp", std::string(tableHead) + socketLine("00000000:1B58", "0A", "111") +
                                                socketLine("0100007F:1B58", "01", "222") +
                                                socketLine("0100007F:1CE6", "0A", "333"));
    Files::writeAtomically(proc / "net/tcp6", std::string(tableHead) +
                                                 socketLine("00000000000000000000000000000000:1B58", "0A", "444"));
    process(proc, "200", "python3", "444");
    process(proc, "100", "uxplay", "111");
    process(proc, "300", "other", "333");
    Files::makeFolders(proc / "self");

    const auto found = PortListeners::onTCP(7000, proc.path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sockets, 2);
    ASSERT_EQ(found->owners.size(), 2u);
    EXPECT_EQ(found->owners[0], (PortListener{100, "uxplay", ""}));
    EXPECT_EQ(found->owners[1].name, "python3");
    EXPECT_EQ(PortListeners::onTCP(7001, proc.path())->sockets, 0);
    EXPECT_FALSE(PortListeners::onTCP(7000, proc / "missing"));
}

TEST(AirPlayReceiverTest, OnlyAReceiverProgramMeansOnAndOnlyNobodyMeansOff) {
    setenv("VELOTRINE_AIRPLAY_OWNER", "Shairport", 1);
    const struct {
        const char* what;
        std::optional<PortListeners> listeners;
        std::optional<bool> on;
    } cases[] = {
        {"no socket tables", std::nullopt, std::nullopt},
        {"nobody listens", PortListeners{0, {}}, false},
        {"a receiver listens", PortListeners{1, {{7, "UxPlay", ""}}}, true},
        {"known by its program file", PortListeners{1, {{7, "main", "/opt/rpiplay/bin/rpiplay"}}}, true},
        {"named by the owner variable", PortListeners{1, {{7, "shairport-sync", ""}}}, true},
        {"another program listens", PortListeners{1, {{7, "python3", "/usr/bin/python3"}}}, std::nullopt},
        {"another user's program listens", PortListeners{1, {}}, std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(AirPlayReceiver::judge(test.listeners), test.on) << test.what;
    unsetenv("VELOTRINE_AIRPLAY_OWNER");
}

} // namespace
} // namespace velotrine
