// The faked app states the setup pictures are drawn from, and the faked quick-test runs they carry.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/PhoneTest.h"
#include "platform/image/Image.h"

namespace velotrine::DemoStates {

// A set-up phone on the cable, connected over Bluetooth, with Claude Desktop and Claude Code
// pointing at this copy and the quick test passed. A new demo state each call, so its settings
// live in a store of its own and never reach the owner's.
std::unique_ptr<AppState> ready();
// The same app before anything was allowed, plugged in or set up.
std::unique_ptr<AppState> firstRun();

// One line of a faked test run.
struct TestLine {
    std::string title;
    PhoneTest::Mark mark;
    std::optional<std::string> detail;
};
// A finished test run with these lines (ids 0, 1, 2 … in order), result and picture.
std::unique_ptr<PhoneTest> testRun(const std::vector<TestLine>& lines, bool passed, std::string summary,
                                   SharedImage picture);

} // namespace velotrine::DemoStates
