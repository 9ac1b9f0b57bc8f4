// Tool output through the program's one JSON writer.
#include "capture/ToolOutput.h"

#include <cmath>
#include <cstdio>

namespace velotrine {

namespace {

Json withoutNonFiniteNumbers(const Json& value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return nullptr;
    if (!value.is_structured()) return value;
    Json copy = value;
    for (auto& member : copy) member = withoutNonFiniteNumbers(member);
    return copy;
}

} // namespace

void out(const Json& value) {
    auto text = JsonWriter::write(value);
    if (!text) text = JsonWriter::write(withoutNonFiniteNumbers(value));
    std::string line = text.value_or("null") + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace velotrine
