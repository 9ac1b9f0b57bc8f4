// The self test's report: one "ok" or "not ok" line per check, numbered across the groups, and a summary.
#pragma once

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velotrine {

class SelfTestReport {
public:
    // Thrown by `check` once `stop` holds a signal number: the groups unwind, their scratch
    // folder and suite go with them, and the run ends without a summary.
    struct Stopped {
        int signal;
    };

    // Lines go to `out`, each flushed as it is complete. `stop` is read before every check.
    explicit SelfTestReport(std::FILE* out, const volatile std::sig_atomic_t* stop = nullptr);

    // Counts one check and prints "ok <count> - <name>", or "not ok <count> - <name> <detail>" with
    // the detail worked out only then (a blank always follows the name).
    void check(bool ok, std::string_view name, const std::function<std::string()>& detail = {});
    // A check that could not run, such as a fixture that did not render: counted and failed.
    void fail(std::string_view name, std::string_view detail = {});

    // "# all <count> passed", or "# <failures> of <count> failed".
    void summary();
    int count() const { return count_; }
    int failures() const { return failures_; }
    // 1 when some check failed, else 0.
    int status() const { return failures_ > 0 ? 1 : 0; }

    // ["a", "b"]: texts as a bracketed list of double-quoted strings; [] for none.
    static std::string quotedList(const std::vector<std::string>& texts);

private:
    void line(const std::string& text);

    std::FILE* out_;
    const volatile std::sig_atomic_t* stop_;
    int count_ = 0;
    int failures_ = 0;
};

} // namespace velotrine
