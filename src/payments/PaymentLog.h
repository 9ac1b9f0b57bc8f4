// The approvals log: the owner's record of every payment question, answer, refusal and switch change.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velotrine::PaymentLog {

// Where the log lives, decided on every use: $VELOTRINE_APPROVALS_LOG when it is set (any value),
// else the approvals log in the user's data folder.
std::string url();

// Writes "payment <event>: <detail>" (+ " (<why>)") to the application log at once, then appends
// one JSON line {"at", "detail", "event"[, "why"]} to the approvals log on its own serial queue,
// in call order. Never fails: an entry that cannot be written is lost quietly.
void record(const std::string& event, const std::string& detail, const std::optional<std::string>& why = std::nullopt);

// Waits until every entry recorded so far has been written or dropped.
void flush();

// One entry as the compact JSON line it is written as (without the line feed); nothing when it
// cannot be serialised.
std::optional<std::string> entry(const std::string& event, const std::string& detail,
                                 const std::optional<std::string>& why, std::chrono::system_clock::time_point at);

} // namespace velotrine::PaymentLog
