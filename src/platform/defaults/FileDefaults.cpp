// Each read checks the file's identity first, so a value written by another process is seen at once.
#include "platform/defaults/FileDefaults.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "log/Log.h"
#include "util/Files.h"
#include "util/JsonReader.h"

namespace velotrine {

namespace {

// More than white space around an empty object: text that must give values when read.
bool holdsSomething(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return false;
    std::string_view core = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (core.size() < 2 || core.front() != '{' || core.back() != '}') return true;
    return core.substr(1, core.size() - 2).find_first_not_of(blanks) != std::string_view::npos;
}

} // namespace

FileDefaults::FileDefaults(std::string path) : path_(std::move(path)) {}

void FileDefaults::refresh() const {
    FileStamp now = FileStamp::of(path_);
    if (stamp_ && *stamp_ == now) return;
    stamp_ = now;
    values_ = Json::object();
    unreadable_ = false;
    heldSomething_ = false;
    if (!now.exists) return;
    auto text = Files::read(path_);
    unreadable_ = !text;
    if (!text) return;
    heldSomething_ = holdsSomething(*text);
    // A damaged file reads as an empty domain rather than failing every read.
    if (auto parsed = JsonReader::object(*text)) values_ = std::move(*parsed);
}

std::optional<Json> FileDefaults::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    refresh();
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return *found;
}

std::optional<std::string> FileDefaults::keepDamagedFileAside() {
    if (!heldSomething_ || !values_.empty()) return std::nullopt;
    auto moved = Files::moveAside(path_, "damaged");
    if (moved.error) return moved.error;
    log("defaults: " + path_ + " held no settings that could be read; moved it to " + moved.path);
    heldSomething_ = false;
    return std::nullopt;
}

std::optional<std::string> FileDefaults::store(Json values) {
    auto text = JsonWriter::write(values, JsonWriter::Style::pretty);
    if (!text) return "the value can't be stored as JSON";
    if (auto error = keepDamagedFileAside()) return error;
    std::filesystem::path file(path_);
    if (file.has_parent_path()) Files::makeFolders(file.parent_path().string());
    if (auto error = Files::writeAtomically(path_, *text + "\n")) return error;
    remember(std::move(values));
    return std::nullopt;
}

void FileDefaults::remember(Json values) {
    values_ = std::move(values);
    heldSomething_ = !values_.empty();
    stamp_ = FileStamp::of(path_);
}

std::optional<std::string> FileDefaults::set(const std::string& key, const Json& value) {
    std::lock_guard lock(mutex_);
    refresh(); // keep what other processes stored meanwhile
    if (unreadable_) return "can't read " + path_;
    Json values = values_;
    values[key] = value;
    return store(std::move(values));
}

std::optional<std::string> FileDefaults::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    refresh();
    if (unreadable_) return "can't read " + path_;
    if (!values_.contains(key)) return std::nullopt;
    Json values = values_;
    values.erase(key);
    return store(std::move(values));
}

std::optional<std::string> FileDefaults::removePersistentDomain() {
    std::lock_guard lock(mutex_);
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
        return "can't remove " + path_ + ": " + std::strerror(errno);
    }
    remember(Json::object());
    return std::nullopt;
}

} // namespace velotrine
