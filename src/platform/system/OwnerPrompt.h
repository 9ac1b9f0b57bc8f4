// A question to the owner in a modal alert, in front of every other app.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velotrine {

class OwnerPrompt {
public:
    struct Question {
        std::string message;
        std::string informative;
        std::vector<std::string> buttons; // in order; the first is the default
    };

    virtual ~OwnerPrompt() = default;

    // The installed prompt (the graphical app installs its own); without one nobody is asked.
    static OwnerPrompt& shared();
    static void install(OwnerPrompt* prompt); // nullptr: nobody is asked again

    // Blocks until the owner answers: the index of the chosen button, or nothing when nobody
    // could be asked.
    virtual std::optional<int> ask(const Question& question) = 0;
};

} // namespace velotrine
