// The report's lines, written one whole line at a time so that a reader of a pipe sees each at once.
#include "selfcheck/SelfTestReport.h"

namespace velotrine {

SelfTestReport::SelfTestReport(std::FILE* out, const volatile std::sig_atomic_t* stop) : out_(out), stop_(stop) {}

void SelfTestReport::check(bool ok, std::string_view name, const std::function<std::string()>& detail) {
    if (stop_ && *stop_ != 0) throw Stopped{*stop_};
    ++count_;
    if (ok) {
        line("ok " + std::to_string(count_) + " - " + std::string(name));
        return;
    }
    ++failures_;
    line("not ok " + std::to_string(count_) + " - " + std::string(name) + " " + (detail ? detail() : std::string()));
}

void SelfTestReport::fail(std::string_view name, std::string_view detail) {
    check(false, name, [&] { return std::string(detail); });
}

void SelfTestReport::summary() {
    if (failures_ == 0) {
        line("# all " + std::to_string(count_) + " passed");
    } else {
        line("# " + std::to_string(failures_) + " of " + std::to_string(count_) + " failed");
    }
}

std::string SelfTestReport::quotedList(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) list += ", ";
        list += "\"" + texts[i] + "\"";
    }
    return list + "]";
}

void SelfTestReport::line(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

} // namespace velotrine
