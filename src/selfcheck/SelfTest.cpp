// The order of the groups and the run over them.
#include "selfcheck/SelfTest.h"

namespace velotrine::SelfTest {

std::vector<Group> groups(const Drawings& drawings) {
    return {
        [lockScreen = drawings.lockScreen](SelfTestReport& report) { screen(report, lockScreen); },
        pointer,
        settings,
        codex,
        [](SelfTestReport& report) { settingsFiles(report); },
        explain,
        helper,
        checklist,
        [transfer = drawings.transfer](SelfTestReport& report) { payments(report, transfer); },
    };
}

int runGroups(const std::vector<Group>& groups, SelfTestReport& report) {
    try {
        for (const Group& group : groups) group(report);
    } catch (const SelfTestReport::Stopped& stopped) {
        return 128 + stopped.signal;
    }
    report.summary();
    return report.status();
}

} // namespace velotrine::SelfTest
