// One XDG desktop entry (a .desktop file) of type Application: how the desktop names and starts it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velotrine {

struct DesktopEntry {
    std::string path;
    std::string name;
    std::string exec;    // the Exec line, with the entry file's escapes already undone
    std::string tryExec; // the program whose presence says the application is installed

    // The entry at `path` when it is an application the desktop offers (not Hidden), else nothing.
    static std::optional<DesktopEntry> read(const std::string& path);

    // An Exec value as the entry file holds it for this argument list (the reverse of commandLine):
    // arguments with blanks or other reserved characters quoted, "%" written "%%", and the file's
    // own escapes applied.
    static std::string execValue(const std::vector<std::string>& arguments);

    // The Exec line as an argument list: quoting undone, field codes for files and URLs dropped,
    // %c and %k filled in. Empty when the line is malformed (an unclosed quote).
    std::vector<std::string> commandLine() const;
    // The program the entry starts, resolved through $PATH when it is a bare name; nothing when
    // no such executable file exists.
    std::optional<std::string> program() const;
    // `command` when it holds a "/" and is an executable file, else the first executable file of
    // that name in a folder of $PATH; nothing when there is none.
    static std::optional<std::string> findProgram(const std::string& command);
};

} // namespace velotrine
