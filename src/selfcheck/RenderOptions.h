// What "--render-steps" is told: the folder for the pictures, a phone picture to show, and which shots to draw.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velotrine {

struct RenderOptions {
    std::string folder;                // the first argument, as given
    std::optional<std::string> image;  // "--image FILE": the phone picture of the test page
    std::optional<std::string> only;   // "--only TEXT": only the shots whose name holds TEXT

    // The options of the arguments after "--render-steps"; nothing when there are none. Each
    // option counts where it first appears with a value after it; one that is the last argument
    // is ignored.
    static std::optional<RenderOptions> parse(const std::vector<std::string>& args);

    // Whether the shot called `name` is drawn.
    bool wants(const std::string& name) const;
};

} // namespace velotrine
