// The probe's decision rule over its scores.
#include "engine/ProbeVerdict.h"

#include <algorithm>
#include <numeric>

namespace velotrine::ProbeVerdict {

std::optional<std::size_t> winner(const std::vector<int>& scores) {
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
    if (order.empty() || scores[order[0]] < lowestScore) return std::nullopt;
    if (order.size() > 1 && scores[order[0]] <= 2 * scores[order[1]]) return std::nullopt;
    return order[0];
}

} // namespace velotrine::ProbeVerdict
