// The matching pass: direct pairing, probing simulated phones in crossed order, the measure and the verdict.
#include <gtest/gtest.h>

#include "engine/PhoneBench.h"
#include "engine/PointerChange.h"
#include "engine/ProbeVerdict.h"
#include "util/Files.h"

namespace velotrine {
namespace {

using testing::hostID;
using testing::PhoneBench;

std::string logged(const std::function<void()>& work) {
    ::testing::internal::CaptureStderr();
    work();
    return ::testing::internal::GetCapturedStderr();
}

const std::vector<std::string> probeMoves = {"move 0.3 0.35", "move 0.7 0.65"};

TEST(MatchingPassTest, NothingToMatchWritesAndLogsNothing) {
    PhoneBench bench;
    EXPECT_TRUE(logged([&] { EXPECT_TRUE(bench.registry->match(false, false).empty()); }).empty());
    bench.addDarkScreen("s1", "One");
    EXPECT_TRUE(bench.registry->match(true, true).empty());
    EXPECT_FALSE(Files::exists(bench.registry->file()));
}

TEST(MatchingPassTest, OneScreenAndOneHostPairDirectlyAndForceRepairs) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    std::string log = logged([&] { EXPECT_EQ(bench.registry->match(false, false), (Devices::Pairs{{"s1", hostID(1)}})); });
    EXPECT_NE(log.find("matched iPhone to bluetooth host 00000001-0000-4000-8000-000000000001\n"), std::string::npos);
    EXPECT_EQ(log.find("probe "), std::string::npos);
    EXPECT_TRUE(bench.hosts.calls(hostID(1)).empty());
    EXPECT_TRUE(bench.registry->match(false, false).empty()); // already paired
    log = logged([&] { EXPECT_EQ(bench.registry->match(true, false).size(), 1u); });
    EXPECT_NE(log.find("matched iPhone to bluetooth host"), std::string::npos);
}

TEST(MatchingPassTest, AlwaysProbeMovesThePointerAndAcceptsTheScreenThatShowedIt) {
    PhoneBench bench;
    bench.addPhone("s1", "iPhone", hostID(1));
    const std::string log = logged([&] { EXPECT_EQ(bench.registry->match(false, true).size(), 1u); });
    EXPECT_EQ(bench.hosts.calls(hostID(1)), probeMoves);
    EXPECT_NE(log.find("probe 00000001-0000-4000-8000-000000000001: iPhone="), std::string::npos);
    EXPECT_EQ(bench.clock.sleeps(), (std::vector<Seconds>{Seconds(0.6), Seconds(0.6)}));
}

TEST(MatchingPassTest, TwoPhonesInCrossedOrderArePairedByProbing) {
    PhoneBench bench;
    // Screens sort as "iPhone"/a, "iPhone"/b; hosts connect in the other order.
    auto& second = bench.addPhone("b", "iPhone", std::nullopt);
    auto& first = bench.addPhone("a", "iPhone", std::nullopt);
    bench.hosts.connect(hostID(1), &second);
    bench.hosts.connect(hostID(2), &first);
    bench.addDarkScreen("c", "iPhone"); // no frame: never scored
    std::string log = logged([&] {
        EXPECT_EQ(bench.registry->match(false, false), (Devices::Pairs{{"a", hostID(2)}, {"b", hostID(1)}}));
    });
    EXPECT_NE(log.find("probe 00000001-0000-4000-8000-000000000001: iPhone="), std::string::npos);
    EXPECT_EQ(log.find("iPhone=0 iPhone=0 iPhone="), std::string::npos);
    Json saved = Json::parse(*Files::read(bench.registry->file()));
    EXPECT_EQ(saved, (Json{{"a", hostID(2).text()}, {"b", hostID(1).text()}}));
}

TEST(MatchingPassTest, AScreenTakenByAnEarlierHostIsNotProbedAgain) {
    PhoneBench bench;
    auto& phone = bench.addPhone("s1", "iPhone", std::nullopt);
    bench.hosts.connect(hostID(1), &phone);
    bench.hosts.connect(hostID(2), nullptr); // its phone's screen is unplugged
    EXPECT_EQ(bench.registry->match(false, false).size(), 1u);
    EXPECT_TRUE(bench.hosts.calls(hostID(2)).empty());

    PhoneBench reversed;
    auto& other = reversed.addPhone("s1", "iPhone", std::nullopt);
    reversed.hosts.connect(hostID(2), nullptr);
    reversed.hosts.connect(hostID(1), &other);
    const std::string log = logged([&] { EXPECT_EQ(reversed.registry->match(false, false).size(), 1u); });
    EXPECT_EQ(reversed.hosts.calls(hostID(2)), probeMoves);
    EXPECT_NE(log.find("probe 00000002-0000-4000-8000-000000000002: iPhone=0\n"), std::string::npos);
}

TEST(MatchingPassTest, AProbeWithNoScoredScreenStillLogsItsLine) {
    PhoneBench bench;
    bench.addDarkScreen("s1", "One");
    bench.addDarkScreen("s2", "Two");
    bench.hosts.connect(hostID(1), nullptr);
    const std::string log = logged([&] { EXPECT_TRUE(bench.registry->match(false, false).empty()); });
    EXPECT_NE(log.find("probe 00000001-0000-4000-8000-000000000001: \n"), std::string::npos);
}

TEST(ProbeVerdictTest, ABestScoreOfThreeClearlyAheadWins) {
    struct Case {
        std::vector<int> scores;
        std::optional<std::size_t> winner;
    };
    const Case cases[] = {
        {{40, 0}, 0}, {{0, 40}, 1}, {{10, 6}, std::nullopt}, {{5, 5}, std::nullopt},
        {{3}, 0},     {{2}, std::nullopt}, {{4, -5}, 0}, {{}, std::nullopt}, {{7, 3}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ProbeVerdict::winner(c.scores), c.winner);
}

TEST(PointerChangeTest, CountsCellsThatChangedByThirteenOrMoreInTheWindow) {
    const std::vector<std::uint8_t> flat(90 * 195, 100);
    auto shifted = [&](int by) {
        std::vector<std::uint8_t> out(flat);
        for (auto& cell : out) cell = static_cast<std::uint8_t>(cell + by);
        return out;
    };
    EXPECT_EQ(PointerChange::changed(flat, flat, 0.3, 0.35), 0);
    EXPECT_EQ(PointerChange::changed(flat, shifted(12), 0.3, 0.35), 0);
    EXPECT_EQ(PointerChange::changed(flat, shifted(13), 0.3, 0.35), 225);
    EXPECT_EQ(PointerChange::changed(shifted(13), flat, 0.0, 0.0), 64); // clipped at the corner

    // Around (0.70, 0.65) the window is rows 119-133 and columns 55-69.
    std::vector<std::uint8_t> marked(flat);
    for (int row : {118, 119, 133, 134})
        for (int column : {54, 55, 69, 70}) marked[row * 90 + column] = 200;
    EXPECT_EQ(PointerChange::changed(flat, marked, 0.70, 0.65), 4);
    EXPECT_EQ(PointerChange::changed(flat, std::vector<std::uint8_t>(10), 0.5, 0.5), 0);
}

TEST(PointerChangeTest, AMoveShowsAsChangesAroundBothPointsAndNowhereElse) {
    using Point = std::pair<double, double>;
    const std::vector<std::uint8_t> flat(90 * 195, 100);
    // Three by three cells as dark as a pointer, centred on each point.
    auto marked = [&](std::vector<Point> points) {
        std::vector<std::uint8_t> out(flat);
        for (const auto& [x, y] : points) {
            const int column = std::min(static_cast<int>(x * 90), 88), row = std::min(static_cast<int>(y * 195), 193);
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = column - 1; c <= column + 1; ++c) out[r * 90 + c] = 20;
        }
        return out;
    };
    const Point from{0.5, 0.3}, to{1, 1}, elsewhere{0.2, 0.8};
    struct Case {
        const char* name;
        std::vector<Point> before, after;
        Point from, to;
        bool moved;
    } cases[] = {
        {"gone from there, shown here", {from}, {to}, from, to, true},
        {"a pointer that was hidden appears", {}, {to}, from, to, false},
        {"still where it was", {from}, {from}, from, to, false},
        {"gone, and not seen arriving", {from}, {}, from, to, false},
        {"moved, while something else changed", {from}, {to, elsewhere}, from, to, false},
        {"moved, with something else that stayed", {from, elsewhere}, {to, elsewhere}, from, to, true},
        {"a short move within the corner", {{0.96, 0.97}}, {to}, {0.96, 0.97}, to, true},
    };
    for (const Case& c : cases) EXPECT_EQ(PointerChange::moved(marked(c.before), marked(c.after), c.from, c.to), c.moved) << c.name;
    EXPECT_FALSE(PointerChange::moved(flat, std::vector<std::uint8_t>(10), from, to));
}

} // namespace
} // namespace velotrine
