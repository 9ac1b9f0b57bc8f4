// The autostart entry names the program by its full path, so it starts the copy that registered it.
#include "platform/system/LoginItem.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/paths/Paths.h"
#include "platform/workspace/Bundle.h"
#include "platform/workspace/DesktopEntry.h"
#include "util/Files.h"

namespace velotrine {

namespace {

std::string runningProgram() {
    if (auto program = Bundle::main().executablePath(); program && Files::isExecutableFile(*program)) return *program;
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

} // namespace

LoginItem& LoginItem::shared() {
    static auto* item = new AutostartLoginItem(Paths::current().autostartEntry(), runningProgram());
    return *item;
}

AutostartLoginItem::AutostartLoginItem(std::string entry, std::string program)
    : entry_(std::move(entry)), program_(std::move(program)) {}

bool AutostartLoginItem::enabled() { return DesktopEntry::read(entry_).has_value(); }

std::optional<std::string> AutostartLoginItem::setEnabled(bool on) {
    if (!on) {
        if (::unlink(entry_.c_str()) != 0 && errno != ENOENT) return "can't remove " + entry_ + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (program_.empty()) return std::string("can't tell which program to start");
    const std::string folder = std::filesystem::path(entry_).parent_path().string();
    if (!Files::makeFolders(folder)) return "can't create " + folder;
    const std::string text = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Velotrine\n"
                             "Exec=" + DesktopEntry::execValue({program_}) + "\n"
                             "X-GNOME-Autostart-enabled=true\n";
    return Files::writeAtomically(entry_, text);
}

} // namespace velotrine
