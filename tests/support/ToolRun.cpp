// A run of the built program from start to end, fed and read through a ChildProcess.
#include "support/ToolRun.h"

#include "support/ChildProcess.h"

namespace velotrine::testing {

std::string programPath() { return std::string(VELOTRINE_BUNDLE) + "/Contents/MacOS/Velotrine"; }

ToolRun runToCompletion(const std::vector<std::string>& args, const std::string& input,
                        const std::vector<std::string>& environment) {
    std::vector<std::string> arguments{programPath()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    ChildProcess tool(arguments, environment);
    if (!tool.started()) return {};
    ChildProcess::Outputs outputs = tool.collectOutputs(input);
    return {tool.waitForExit(), std::move(outputs.out), std::move(outputs.err)};
}

} // namespace velotrine::testing
