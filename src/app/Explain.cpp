// The wording table. Its order matters: the registry's "could not tell which Bluetooth connection is …"
// also says "unlock it", and must be caught by the earlier rule.
#include "app/Explain.h"

#include <initializer_list>
#include <string_view>

#include "util/Utf8.h"

namespace velotrine::Explain {

namespace {

bool mentions(const std::string& text, std::initializer_list<std::string_view> phrases) {
    for (std::string_view phrase : phrases)
        if (text.find(phrase) != std::string::npos) return true;
    return false;
}

} // namespace

std::string actionError(const std::string& message, int status) {
    const std::string lower = Utf8::lowercased(message);
    if (status == 423 || mentions(lower, {"paused"}))
        return "Control is paused. Turn it back on from the Velotrine menu in the menu bar.";
    if (mentions(lower, {"no iphone connected over bluetooth", "has no bluetooth connection", "no connected bluetooth"}))
        return "The iPhone isn't connected over Bluetooth. Unlock it and check that Settings › Bluetooth on the "
               "iPhone shows Velotrine as Connected.";
    if (mentions(lower, {"could not tell which bluetooth"}))
        return "The iPhone is connected over Bluetooth, but Velotrine can't tell it apart yet. Unlock it, check "
               "AssistiveTouch is on, then test again.";
    if (mentions(lower, {"no frame yet", "unlock it"})) return "No picture from the iPhone. Wake it and unlock it.";
    if (mentions(lower, {"phones are connected", "hosts are connected"}))
        return "More than one iPhone is connected. Unplug or turn off Bluetooth on the ones you don't want to use.";
    if (mentions(lower, {"could not connect", "connection refused", "offline"}))
        return "Velotrine's phone connection isn't answering. Quit Velotrine and open it again.";
    if (message.empty()) return "Something went wrong (" + std::to_string(status) + ").";
    return message;
}

} // namespace velotrine::Explain
