// Bundles are found from /proc/self/exe and their Info.plist read with libplist (XML or binary).
#include "platform/workspace/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include <plist/plist.h>

#include "util/FileStamp.h"
#include "util/Files.h"

namespace velotrine {

namespace {

std::string runningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

using InfoStrings = std::map<std::string, std::string>;

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

// The text values of the property list in `bytes`; nothing when they hold no dictionary.
std::optional<InfoStrings> stringsOf(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    if (plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    InfoStrings strings;
    plist_dict_iter items = nullptr;
    plist_dict_new_iter(root, &items);
    std::unique_ptr<void, FreeDeleter> iterator(items);
    for (;;) {
        char* key = nullptr;
        plist_t node = nullptr;
        plist_dict_next_item(root, items, &key, &node);
        std::unique_ptr<char, FreeDeleter> keyOwner(key);
        if (!key || !node) break;
        if (plist_get_node_type(node) != PLIST_STRING) continue;
        char* value = nullptr;
        plist_get_string_val(node, &value);
        std::unique_ptr<char, FreeDeleter> valueOwner(value);
        if (value) strings.emplace(key, value);
    }
    return strings;
}

// The property lists read so far, each kept with the stamp of the file it came from, so that a
// list that has not changed costs one stat instead of a read and a parse.
class InfoLists {
public:
    static InfoLists& shared() {
        static auto* lists = new InfoLists();
        return *lists;
    }

    std::optional<std::string> string(const std::string& path, const std::string& key) {
        const FileStamp stamp = FileStamp::of(path);
        std::lock_guard lock(mutex_);
        auto [list, added] = lists_.try_emplace(path);
        if (added || list->second.stamp != stamp) {
            std::optional<std::string> bytes = stamp.exists ? Files::read(path) : std::nullopt;
            list->second = {stamp, bytes ? stringsOf(*bytes) : std::nullopt};
        }
        return valueIn(list->second.strings, key);
    }

    // The running program's own list as it was first read: the system reads a program's own list
    // once and keeps it for the program's life, and the program asks for its version with every
    // status request.
    std::optional<std::string> mainString(const std::string& key) {
        std::call_once(mainRead_, [this] {
            const std::string path = Bundle::main().infoPlistPath();
            const std::optional<std::string> bytes = Files::read(path);
            main_ = bytes ? stringsOf(*bytes) : std::nullopt;
        });
        return valueIn(main_, key);
    }

private:
    static std::optional<std::string> valueIn(const std::optional<InfoStrings>& strings, const std::string& key) {
        if (!strings) return std::nullopt;
        auto found = strings->find(key);
        if (found == strings->end()) return std::nullopt;
        return found->second;
    }

    struct Read {
        FileStamp stamp;
        std::optional<InfoStrings> strings; // nothing: no list, or one that could not be read
    };
    std::mutex mutex_;
    std::map<std::string, Read> lists_;
    std::once_flag mainRead_;
    std::optional<InfoStrings> main_;
};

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
    return InfoLists::shared().string(infoPlistPath(), key);
}

std::optional<std::string> Bundle::mainInfoString(const std::string& key) { return InfoLists::shared().mainString(key); }

std::optional<std::string> Bundle::executablePath() const {
    auto name = infoString("CFBundleExecutable");
    if (!name || name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..") {
        return std::nullopt;
    }
    return executablesPath() + "/" + *name;
}

} // namespace velotrine
