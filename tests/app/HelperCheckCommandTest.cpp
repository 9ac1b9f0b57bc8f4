// "--helper-check" as the built program runs it, from a bundle of its own with a helper of the test's.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/system/Quarantine.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"
#include "support/ToolRun.h"
#include "util/Files.h"

namespace velotrine {
namespace {

// A copy of the built app in a scratch folder: the program (linked when the file system allows),
// its information property list, and the helper the test writes.
class ScratchApp {
public:
    ScratchApp() {
        Files::makeFolders(bundle + "/Contents/MacOS");
        std::filesystem::copy_file(std::string(VELOTRINE_BUNDLE) + "/Contents/Info.plist", bundle + "/Contents/Info.plist");
        if (::link(testing::programPath().c_str(), program.c_str()) != 0)
            std::filesystem::copy_file(testing::programPath(), program);
        Files::makeFolders(home);
    }

    void helper(const std::string& body) const {
        Files::writeAtomically(bundle + "/Contents/MacOS/velotrine", "#!/bin/sh\n" + body);
        ::chmod((bundle + "/Contents/MacOS/velotrine").c_str(), 0755);
    }
    bool quarantine(const std::string& value) const {
        return ::setxattr(bundle.c_str(), Quarantine::attributeName, value.data(), value.size(), 0) == 0;
    }
    // The copy's program with "--helper-check" and the arguments, in a home of its own.
    testing::ToolRun check(const std::vector<std::string>& arguments) const {
        std::vector<std::string> command{program, "--helper-check"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        testing::ChildProcess child(command, {"HOME=" + home});
        auto outputs = child.collectOutputs("");
        return {child.waitForExit(), outputs.out, outputs.err};
    }

    testing::TemporaryFolder folder;
    const std::string bundle = folder / "Velotrine.app";
    const std::string program = bundle + "/Contents/MacOS/Velotrine";
    const std::string home = folder / "home";
};

TEST(HelperCheckCommandTest, PrintsTheStateAndWithRunTheTrialRun) {
    ScratchApp app;
    app.helper("echo 'velotrine 1.0'\n");
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{}, "state: ready\n"},
        {{"run"}, "state: ready\nrun: ready\n"},
        {{"RUN"}, "state: ready\n"},
        {{"other", "run"}, "state: ready\n"},
    };
    for (const auto& test : cases) {
        const auto result = app.check(test.arguments);
        EXPECT_EQ(result.out, test.out);
        EXPECT_EQ(result.status, 0);
    }
}

TEST(HelperCheckCommandTest, AFailingAMissingAndAHeldHelper) {
    ScratchApp failing;
    failing.helper("exit 3\n");
    EXPECT_EQ(failing.check({"run"}).out, "state: ready\nrun: failed(\"exit 3\")\n");

    ScratchApp missing;
    const auto none = missing.check({"run"});
    EXPECT_EQ(none.out, "state: missing\nrun: missing\n");
    EXPECT_EQ(none.status, 0);

    ScratchApp held;
    held.helper("exec sleep 60\n");
    const auto blocked = held.check({"run"});
    EXPECT_EQ(blocked.out, "state: ready\nrun: blocked\n");
    EXPECT_EQ(blocked.status, 0);
    EXPECT_NE(blocked.err.find("] helper check: no answer in 8 s (held by macOS)\n"), std::string::npos) << blocked.err;
}

TEST(HelperCheckCommandTest, AQuarantinedBundleNeedsApprovalUntilItsHelperHasRun) {
    ScratchApp app;
    app.helper("echo 'velotrine 1.0'\n");
    if (!app.quarantine("0081;6acc5795;Safari;")) GTEST_SKIP() << "no user extended attributes here";
    EXPECT_EQ(app.check({}).out, "state: needsApproval\n");
    EXPECT_EQ(app.check({"run"}).out, "state: needsApproval\nrun: ready\n");
    EXPECT_EQ(app.check({}).out, "state: ready\n") << "the good run is remembered";
    ScratchApp approved;
    approved.helper("echo 'velotrine 1.0'\n");
    approved.quarantine("00c1;6acc5795;Safari;");
    EXPECT_EQ(approved.check({}).out, "state: ready\n");
}

} // namespace
} // namespace velotrine
