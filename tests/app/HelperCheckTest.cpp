// The helper's states: the quarantine flags, the quick judgement and the trial run.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/stat.h>
#include <sys/xattr.h>

#include "app/HelperCheck.h"
#include "platform/defaults/MemoryDefaults.h"
#include "platform/system/Quarantine.h"
#include "support/ClockTicker.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

using HelperCheck::State;

// A bundle folder in a scratch folder, with a helper script when given one.
class ScratchBundle {
public:
    ScratchBundle() { Files::makeFolders(setup.bundlePath + "/Contents/MacOS"); }

    void helper(const std::string& body, mode_t mode = 0755) const {
        Files::writeAtomically(setup.helperPath(), "#!/bin/sh\n" + body);
        ::chmod(setup.helperPath().c_str(), mode);
    }
    // False where the file system keeps no extended attributes for users.
    bool quarantine(const std::string& value) const {
        return ::setxattr(setup.bundlePath.c_str(), Quarantine::attributeName, value.data(), value.size(), 0) == 0;
    }

    testing::TemporaryFolder folder;
    MemoryDefaults defaults;
    HelperCheck::Setup setup{folder / "Velotrine.app", defaults, "1.4.2"};
};

TEST(HelperCheckTest, ParsesTheFirstFieldAsHexadecimalFlags) {
    const struct {
        std::string value;
        std::optional<std::uint32_t> flags;
    } cases[] = {
        {"0081;6acc5795;Safari;", 0x81}, {"00c1;6acc5795;Safari;", 0xC1}, {";;0041;x", 0x41}, {"0081", 0x81},
        {"", std::nullopt},              {";;", std::nullopt},            {"zz81;1", std::nullopt},
        {"100000000;x", std::nullopt},   {"0x81;x", std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(HelperCheck::parseFlags(test.value), test.flags) << test.value;
    EXPECT_TRUE(HelperCheck::needsApproval(0x81));
    EXPECT_FALSE(HelperCheck::needsApproval(0xC1));
    EXPECT_FALSE(HelperCheck::needsApproval(std::nullopt));
}

TEST(HelperCheckTest, TextFormsNameTheCaseAndQuoteAFailure) {
    EXPECT_EQ(State(State::Kind::ready).text(), "ready");
    EXPECT_EQ(State(State::Kind::needsApproval).text(), "needsApproval");
    EXPECT_EQ(State(State::Kind::blocked).text(), "blocked");
    EXPECT_EQ(State(State::Kind::missing).text(), "missing");
    EXPECT_EQ(State::failed("exit 3").text(), "failed(\"exit 3\")");
    EXPECT_EQ(State::failed("it's \"odd\"\n\\").text(), "failed(\"it\\'s \\\"odd\\\"\\n\\\\\")");
    EXPECT_EQ(State::failed("a"), State::failed("a"));
    EXPECT_NE(State::failed("a"), State::failed("b"));
}

TEST(HelperCheckTest, QuickStateFollowsTheHelperTheQuarantineAndAGoodRun) {
    ScratchBundle bundle;
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::missing);
    bundle.helper("echo velotrine\n", 0644);
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::missing);
    bundle.helper("echo velotrine\n");
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::ready);
    if (!bundle.quarantine("0081;6acc5795;Safari;")) GTEST_SKIP() << "no user extended attributes here";
    EXPECT_EQ(HelperCheck::quarantineFlags(bundle.setup.bundlePath), 0x81u);
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::needsApproval);
    bundle.defaults.set(HelperCheck::ranKey, "1.4.1|" + bundle.setup.bundlePath);
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::needsApproval) << "a run of another version";
    bundle.defaults.set(HelperCheck::ranKey, "1.4.2|" + bundle.setup.bundlePath);
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::ready);
    bundle.defaults.remove(HelperCheck::ranKey);
    bundle.quarantine("00c1;6acc5795;Safari;");
    EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::ready);
}

TEST(HelperCheckTest, AGoodRunIsRememberedSoTheQuarantineNoLongerCounts) {
    ScratchBundle bundle;
    bundle.helper("echo 'velotrine 1.4.2'\n");
    const bool quarantined = bundle.quarantine("0081;6acc5795;Safari;");
    EXPECT_EQ(HelperCheck::run(bundle.setup, 8), State::Kind::ready);
    EXPECT_EQ(bundle.defaults.string(HelperCheck::ranKey), "1.4.2|" + bundle.setup.bundlePath);
    if (quarantined) {
        EXPECT_EQ(HelperCheck::state(bundle.setup), State::Kind::ready);
    }
}

TEST(HelperCheckTest, TrialRunTurnsEveryOutcomeIntoAState) {
    const struct {
        const char* body;
        State expected;
    } cases[] = {
        {"exit 3\n", State::failed("exit 3")},
        {"echo '  something else  '; exit 0\n", State::failed("something else")},
        {"echo 'velotrine 1.0' >&2; exit 1\n", State::failed("velotrine 1.0")},
        {"kill -KILL $$\n", State::Kind::blocked},
        // A helper that writes more than a pipe holds before it ends.
        {"printf velotrine; head -c 1000000 /dev/zero | tr '\\0' x\n", State::Kind::ready},
    };
    for (const auto& test : cases) {
        ScratchBundle bundle;
        bundle.helper(test.body);
        EXPECT_EQ(HelperCheck::run(bundle.setup, 8), test.expected) << test.body;
    }
    ScratchBundle missing;
    EXPECT_EQ(HelperCheck::run(missing.setup, 8), State::Kind::missing);
}

TEST(HelperCheckTest, AHelperThatNeverAnswersIsBlockedAndEndedBeforeTheCheckReturns) {
    ScratchBundle bundle;
    const std::string pidFile = bundle.folder / "pid";
    bundle.helper("trap '' TERM; echo $$ > '" + pidFile + "'; while :; do sleep 1; done\n");
    ManualClock clock;
    ::testing::internal::CaptureStderr();
    State state = State::Kind::ready;
    {
        testing::ClockTicker ticker(clock);
        state = HelperCheck::run(bundle.setup, 8, clock);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(state, State::Kind::blocked);
    EXPECT_NE(log.find("] helper check: no answer in 8 s (held by macOS)\n"), std::string::npos) << log;
    EXPECT_FALSE(bundle.defaults.value(HelperCheck::ranKey));
    if (auto pid = Files::read(pidFile)) {
        EXPECT_NE(::kill(std::stoi(*pid), 0), 0) << "the helper still runs";
    }
}

} // namespace
} // namespace velotrine
