// Screenshots, status and actions from many threads while frames arrive and a screen comes and goes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/PhoneBench.h"

namespace velotrine {
namespace {

using testing::hostID;
using testing::PhoneBench;

TEST(RoutesConcurrencyTest, RequestsRaceFramesAndPlugEventsSafely) {
    PhoneBench bench;
    auto& phone = bench.addPhone("s1", "iPhone", hostID(1), 300, 650);
    bench.registry->pair(bench.registry->find("s1"), hostID(1));
    std::atomic<bool> done{false};
    std::thread frames([&] {
        for (int step = 0; !done; ++step) {
            const std::uint8_t report[5] = {0, std::uint8_t(step), 0x40, std::uint8_t(step), 0x40};
            phone.receive(ReportID::absolutePointer, report);
            if (step % 16 == 0) bench.addDarkScreen("s2", "Other");
            if (step % 16 == 8) bench.unplug("s2");
        }
    });
    std::vector<std::thread> clients;
    std::atomic<int> failures{0};
    for (int client = 0; client < 4; ++client) {
        clients.emplace_back([&, client] {
            for (int round = 0; round < 15; ++round) {
                const auto answer = client % 2 ? bench.call("GET", "/screenshot?device=s1&maxEdge=200")
                                               : bench.call("POST", "/move", R"({"device":"s1","x":150,"y":300})");
                if (answer.status != 200) ++failures;
                if (bench.call("GET", "/status").status != 200) ++failures;
            }
        });
    }
    for (auto& client : clients) client.join();
    done = true;
    frames.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(bench.hosts.calls(hostID(1)).size(), 30u);
}

} // namespace
} // namespace velotrine
