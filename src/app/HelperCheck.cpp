// The helper's states. A good trial run is remembered per version and place, so the quarantine of a
// bundle the owner has since approved (by running it) no longer counts.
#include "app/HelperCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/AppInfo.h"
#include "log/Log.h"
#include "platform/system/ProcessRunner.h"
#include "platform/system/Quarantine.h"
#include "platform/workspace/Bundle.h"
#include "util/Files.h"
#include "util/Utf8.h"

namespace velotrine::HelperCheck {

namespace {

constexpr std::uint32_t approvedByOwner = 0x40;
// A helper that was told to end gets this long before it is killed.
constexpr Seconds killGrace{1.0};

} // namespace

std::string State::text() const {
    switch (kind_) {
    case Kind::failed: return "failed(" + Utf8::debugForm(message_) + ")";
    case Kind::ready: return "ready";
    case Kind::needsApproval: return "needsApproval";
    case Kind::blocked: return "blocked";
    case Kind::missing: break;
    }
    return "missing";
}

Setup Setup::standard() { return {Bundle::main().path(), Defaults::standard(), AppInfo::version()}; }

std::string Setup::helperPath() const { return bundlePath + "/Contents/MacOS/velotrine"; }

std::string path() { return Setup::standard().helperPath(); }

std::optional<std::uint32_t> parseFlags(std::string_view value) {
    while (value.starts_with(';')) value.remove_prefix(1);
    const std::string_view first = value.substr(0, value.find(';'));
    if (first.empty()) return std::nullopt;
    std::uint32_t flags = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), flags, 16);
    if (error != std::errc() || end != first.data() + first.size()) return std::nullopt;
    return flags;
}

std::optional<std::uint32_t> quarantineFlags(const std::string& path) {
    const auto value = Quarantine::attribute(path);
    if (!value) return std::nullopt;
    return parseFlags(Utf8::repaired(*value));
}

bool needsApproval(std::optional<std::uint32_t> bundleFlags) {
    return bundleFlags && (*bundleFlags & approvedByOwner) == 0;
}

State state() { return state(Setup::standard()); }

State state(const Setup& setup) {
    if (!Files::isExecutableFile(setup.helperPath())) return State::Kind::missing;
    if (setup.defaults.string(ranKey) == setup.ranMark()) return State::Kind::ready;
    if (needsApproval(quarantineFlags(setup.bundlePath))) return State::Kind::needsApproval;
    return State::Kind::ready;
}

State run(double timeout) { return run(Setup::standard(), timeout); }

State run(const Setup& setup, double timeout, const Clock& clock) {
    const std::string helper = setup.helperPath();
    if (!Files::isExecutableFile(helper)) return State::Kind::missing;
    const auto result = ProcessRunner::run(helper, {"--version"}, timeout, clock, killGrace);
    if (result.status == -1 && !result.signaled) return State::failed(result.output);
    if (result.timedOut) {
        const double seconds = std::isfinite(timeout) ? std::clamp(timeout, 0.0, 86400.0) : 0.0;
        log("helper check: no answer in " + std::to_string(static_cast<long>(seconds)) + " s (held by macOS)");
        return State::Kind::blocked;
    }
    if (result.signaled) return State::Kind::blocked;
    if (result.status == 0 && result.output.starts_with("velotrine")) {
        setup.defaults.set(ranKey, setup.ranMark());
        return State::Kind::ready;
    }
    if (result.output.empty()) return State::failed("exit " + std::to_string(result.status));
    return State::failed(result.output);
}

int command(bool trialRun) {
    std::printf("state: %s\n", state().text().c_str());
    if (trialRun) std::printf("run: %s\n", run(8).text().c_str());
    return 0;
}

} // namespace velotrine::HelperCheck
