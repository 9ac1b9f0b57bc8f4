#include "selfcheck/RenderOptions.h"

namespace velotrine {

namespace {

std::optional<std::string> valueOf(const std::vector<std::string>& args, const char* option) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option) return args[i + 1];
    return std::nullopt;
}

} // namespace

std::optional<RenderOptions> RenderOptions::parse(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    return RenderOptions{args[0], valueOf(args, "--image"), valueOf(args, "--only")};
}

bool RenderOptions::wants(const std::string& name) const { return !only || name.find(*only) != std::string::npos; }

} // namespace velotrine
