// Runs the built program as a command-line tool and collects what it prints and how it ends.
#pragma once

#include <string>
#include <vector>

namespace velotrine::testing {

struct ToolRun {
    int status = -1; // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

std::string programPath(); // the built program inside the built bundle

// Environment entries that give a run of the program `home` as its home and a runtime folder of
// its own inside it, so that its settings, its log and its lock against a second running copy are
// the test's alone.
std::vector<std::string> privateHome(const std::string& home);
// The same for the program as the graphical app with no display: its windows drawn offscreen.
std::vector<std::string> offscreenApp(const std::string& home);

// `args` follow the program path; `input` is the whole of standard input. Extra environment
// entries ("NAME=value") replace or add to the test's own; a bare "NAME" leaves it out.
ToolRun runToCompletion(const std::vector<std::string>& args, const std::string& input = "",
                        const std::vector<std::string>& environment = {});

} // namespace velotrine::testing
