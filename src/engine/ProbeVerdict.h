// Which screen a probe's scores name: a clear best of at least 3, more than twice the runner-up.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velotrine::ProbeVerdict {

inline constexpr int lowestScore = 3;

// The index of the winning score (the first of equal scores), or nothing when no score wins.
std::optional<std::size_t> winner(const std::vector<int>& scores);

} // namespace velotrine::ProbeVerdict
