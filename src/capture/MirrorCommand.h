// The command-line tools' dispatcher: which first word runs which tool.
#pragma once

#include <string>
#include <vector>

namespace velotrine {

// `args` is the process's whole argument list (element 0 the program, element 1 the command
// word). Runs the command and answers true; answers false, having done nothing, when there is no
// command word or it names no command (the graphical app then starts). A command may also end
// the process itself (`fail`, or a serving command told to quit).
bool mirrorCommand(const std::vector<std::string>& args);

} // namespace velotrine
