// An application bundle on disk: its folder, its information property list and its resources.
#pragma once

#include <optional>
#include <string>

namespace velotrine {

class Bundle {
public:
    // The bundle of the running program: the "X.app" folder around Contents/MacOS/<program>,
    // or, for a program that is not inside a bundle, the folder that holds it.
    static Bundle main();
    explicit Bundle(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string infoPlistPath() const { return path_ + "/Contents/Info.plist"; }
    std::string resourcesPath() const { return path_ + "/Contents/Resources"; }
    std::string executablesPath() const { return path_ + "/Contents/MacOS"; }

    // The value of `key` in the information property list when it is a text; nothing when the
    // list is missing or unreadable, the key is absent, or its value is of another type. The list
    // is read again whenever the file has changed since it was last read.
    std::optional<std::string> infoString(const std::string& key) const;
    // `main().infoString(key)` as the running program's list read when first asked for: the
    // system reads a program's own list once, at its start, and keeps it for the program's life.
    static std::optional<std::string> mainInfoString(const std::string& key);
    // The program the bundle starts: Contents/MacOS/ + its CFBundleExecutable; nothing without one.
    std::optional<std::string> executablePath() const;

private:
    std::string path_;
};

} // namespace velotrine
