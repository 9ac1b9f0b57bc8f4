// Replays recorded phone screens through the payment rules and prints what they decide.
#pragma once

#include <iosfwd>
#include <string>

namespace velotrine::PaymentGuard {

// Reads the fixture file at `path` and writes, as pretty JSON, each screen's payment-screen
// verdict, the reason found for each of its actions, and its payment's key, summary and title.
// Returns the exit status: 0, or 2 with "can't read <path>" on `err` for an unusable file, or
// with the usage line for an empty path (no file named).
int checkFixtures(const std::string& path, std::ostream& out, std::ostream& err);
// The same on standard output and standard error.
int checkFixtures(const std::string& path);

} // namespace velotrine::PaymentGuard
