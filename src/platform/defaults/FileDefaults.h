// User defaults kept in one JSON file per domain, re-read whenever another process replaced it.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/defaults/Defaults.h"
#include "util/FileStamp.h"

namespace velotrine {

class FileDefaults final : public Defaults {
public:
    explicit FileDefaults(std::string path);

    const std::string& path() const { return path_; }

    std::optional<Json> value(const std::string& key) const override;
    std::optional<std::string> set(const std::string& key, const Json& value) override;
    std::optional<std::string> remove(const std::string& key) override;
    std::optional<std::string> removePersistentDomain() override;

private:
    // Brings `values_` up to date with the file (one stat when it has not changed); the caller
    // holds `mutex_`.
    void refresh() const;
    std::optional<std::string> store(Json values);
    // What the file holds after this process wrote or removed it.
    void remember(Json values);
    // Moves a file that held something but gave no settings to a name of its own beside it, so
    // that nothing of the owner's is lost when a new file takes its place.
    std::optional<std::string> keepDamagedFileAside();

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::optional<FileStamp> stamp_; // nothing until the first read
    mutable Json values_ = Json::object();
    // The file exists but could not be read: writing would replace settings never seen.
    mutable bool unreadable_ = false;
    // The file held more than white space around an empty object: with no values read from it,
    // it is damaged.
    mutable bool heldSomething_ = false;
};

} // namespace velotrine
