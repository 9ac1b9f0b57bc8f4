// A run of the built program from start to end, fed and read through a ChildProcess.
#include "support/ToolRun.h"

#include "support/ChildProcess.h"

#include <sys/stat.h>

namespace velotrine::testing {

std::string programPath() { return std::string(VELOTRINE_BUNDLE) + "/Contents/MacOS/Velotrine"; }

std::vector<std::string> privateHome(const std::string& home) {
    const std::string runtime = home + "/run";
    ::mkdir(runtime.c_str(), 0700);
    return {"HOME=" + home, "XDG_RUNTIME_DIR=" + runtime};
}

std::vector<std::string> offscreenApp(const std::string& home) {
    auto environment = privateHome(home);
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    return environment;
}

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
