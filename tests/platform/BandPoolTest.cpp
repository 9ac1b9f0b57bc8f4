// The band pool: every band of every caller runs once, and run() returns only when all have run.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/image/BandPool.h"

namespace velotrine {
namespace {

TEST(BandPoolTest, RunsEveryBandOfEveryCallerOnceBeforeReturning) {
    for (int threads : {0, 3}) {
        BandPool pool(threads);
        constexpr int callers = 4;
        constexpr int bands = 37;
        std::vector<std::atomic<int>> runs(callers * bands);
        std::vector<std::thread> clients;
        std::atomic<int> missing{0};
        for (int caller = 0; caller < callers; ++caller) {
            clients.emplace_back([&, caller] {
                for (int round = 0; round < 20; ++round) {
                    pool.run(bands, [&](int band) { ++runs[static_cast<std::size_t>(caller * bands + band)]; });
                    for (int band = 0; band < bands; ++band)
                        if (runs[static_cast<std::size_t>(caller * bands + band)] != round + 1) ++missing;
                }
            });
        }
        for (std::thread& client : clients) client.join();
        EXPECT_EQ(missing, 0) << threads << " threads";
    }
}

} // namespace
} // namespace velotrine
