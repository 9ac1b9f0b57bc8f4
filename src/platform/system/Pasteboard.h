// The desktop's clipboard, for texts the owner pastes elsewhere by hand.
#pragma once

#include <string>

namespace velotrine {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // The clipboard of the graphical app once it has installed one; until then (command-line
    // tools, tests) a clipboard that lives in this process.
    static Pasteboard& shared();
    static void install(Pasteboard* pasteboard); // nullptr restores the in-process one

    // Clears the clipboard, then puts the text on it as plain text.
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;
};

} // namespace velotrine
