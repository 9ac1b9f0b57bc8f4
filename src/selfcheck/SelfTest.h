// The self test ("--self-test"): the program's decisions checked against fixtures built into it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "connect/ClaudeDesktopSettings.h"
#include "platform/image/Image.h"
#include "selfcheck/SelfTestReport.h"

namespace velotrine {
class SelfTestHome;
}

namespace velotrine::SelfTest {

// A screen drawn off screen for text recognition to read, or nothing when it could not be drawn.
using Drawing = std::function<std::optional<Image>()>;

struct Drawings {
    Drawing lockScreen; // a lock screen with its clock and date
    Drawing transfer;   // a bank transfer's review screen with its Confirm button
};

// One group of checks writing to the report.
using Group = std::function<void(SelfTestReport&)>;

// The groups in the order they run.
std::vector<Group> groups(const Drawings& drawings);

// Runs the groups on the report and prints its summary; the process's exit status: 0 when every
// check passed, else 1. When the report stops for a signal, the groups' housekeeping has been
// undone, nothing more is printed and the status is 128 + the signal's number.
int runGroups(const std::vector<Group>& groups, SelfTestReport& report);

// The whole self test on standard output, with the fonts and the off-screen drawing it needs;
// the exit status. A signal that stops it ends the process after the clean-up.
int run();

// The groups one by one.
void screen(SelfTestReport& report, const Drawing& lockScreen);
void pointer(SelfTestReport& report);
void settings(SelfTestReport& report);
void codex(SelfTestReport& report);
void settingsFiles(SelfTestReport& report);
// Adds this app's entry to Claude Desktop's settings file.
using DesktopEditor = std::function<AIConnect::Result()>;
// The same in a scratch home made by the caller, checking the given Claude Desktop editor: when a
// file the editors would write lies outside the home, every check of the group fails with that
// path and no editor runs.
void settingsFiles(SelfTestReport& report, const SelfTestHome& home,
                   const DesktopEditor& addToClaudeDesktop = [] { return AIConnect::addToClaudeDesktop(); });
void explain(SelfTestReport& report);
void helper(SelfTestReport& report);
void checklist(SelfTestReport& report);
void payments(SelfTestReport& report, const Drawing& transfer);

} // namespace velotrine::SelfTest
