// Bundles are found from /proc/self/exe and their Info.plist read with libplist (XML or binary).
#include "platform/workspace/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <plist/plist.h>

#include "util/Files.h"

namespace velotrine {

namespace {
std::string runningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
} // namespace

Bundle Bundle::main() {
    std::filesystem::path executable(runningExecutable());
    auto macOS = executable.parent_path();
    auto contents = macOS.parent_path();
    auto bundle = contents.parent_path();
    if (macOS.filename() == "MacOS" && contents.filename() == "Contents" && bundle.extension() == ".app") {
        return Bundle(bundle.string());
    }
    return Bundle(macOS.string());
}

std::optional<std::string> Bundle::infoString(const std::string& key) const {
    auto bytes = Files::read(infoPlistPath());
    if (!bytes || bytes->empty()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes->data(), static_cast<uint32_t>(bytes->size()), &root);
    if (!root) return std::nullopt;
    std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    if (plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    plist_t node = plist_dict_get_item(root, key.c_str());
    if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(node, &value);
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

std::optional<std::string> Bundle::executablePath() const {
    auto name = infoString("CFBundleExecutable");
    if (!name || name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..") {
        return std::nullopt;
    }
    return executablesPath() + "/" + *name;
}

} // namespace velotrine
