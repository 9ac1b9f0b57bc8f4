// Reads /proc/<pid>/stat, status, exe and cmdline; a process that ends meanwhile simply drops out.
#include "platform/workspace/ProcessTable.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "util/Files.h"
#include "util/Numbers.h"

namespace velotrine::ProcessTable {

namespace {

std::string folderOf(pid_t pid) { return "/proc/" + std::to_string(pid); }

// The fields after the command name, which is in parentheses and may itself hold ") ".
bool readStat(pid_t pid, Process& process) {
    auto stat = Files::read(folderOf(pid) + "/stat");
    if (!stat) return false;
    auto close = stat->rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(stat->substr(close + 1));
    std::vector<std::string> values;
    for (std::string value; fields >> value;) values.push_back(value);
    // state is field 3 of the file, ppid field 4, starttime field 22.
    if (values.size() < 20 || values[0].size() != 1) return false;
    auto parent = Numbers::parseInteger(values[1]);
    auto start = Numbers::parseInteger(values[19]);
    if (!parent || !start || *parent < 0 || *start < 0) return false;
    process.state = values[0][0];
    process.parent = static_cast<pid_t>(*parent);
    process.startTime = static_cast<unsigned long long>(*start);
    return true;
}

} // namespace

std::optional<Process> read(pid_t pid) {
    Process process;
    process.pid = pid;
    if (!readStat(pid, process)) return std::nullopt;
    std::error_code error;
    process.executable = std::filesystem::read_symlink(folderOf(pid) + "/exe", error).string();
    if (auto commandLine = Files::read(folderOf(pid) + "/cmdline")) {
        process.firstArgument = commandLine->substr(0, commandLine->find('\0'));
    }
    return process;
}

bool ignores(pid_t pid, int signal) {
    auto status = Files::read(folderOf(pid) + "/status");
    if (!status || signal < 1 || signal > 64) return false;
    const std::string field = "\nSigIgn:";
    auto at = status->find(field);
    if (at == std::string::npos) return false;
    std::uint64_t mask = 0;
    const char* first = status->data() + at + field.size();
    const char* last = status->data() + status->size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    if (std::from_chars(first, last, mask, 16).ec != std::errc()) return false;
    return (mask >> (signal - 1)) & 1;
}

std::vector<Process> ofCurrentUser() {
    std::vector<pid_t> pids;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        auto number = Numbers::parseInteger(it->path().filename().string());
        if (!number || *number <= 0 || *number > 0x7fffffff) continue;
        struct stat info {};
        if (::stat(it->path().c_str(), &info) != 0 || info.st_uid != ::getuid()) continue;
        pids.push_back(static_cast<pid_t>(*number));
    }
    std::sort(pids.begin(), pids.end());
    std::vector<Process> processes;
    for (pid_t pid : pids) {
        if (auto process = read(pid)) processes.push_back(std::move(*process));
    }
    return processes;
}

} // namespace velotrine::ProcessTable
