// The "usb-serve" standard-input protocol: one command a line, one JSON answer a command.
#pragma once

#include <functional>
#include <istream>
#include <string_view>

#include "capture/usb/FrameSource.h"
#include "util/JsonWriter.h"

namespace velotrine::USBServeLoop {

using Answer = std::function<void(const Json&)>;

// Reads lines until "quit" or the end of the input, answering each command before the next line
// is read: "snap PATH [SIZE [1]]", "info"; empty lines get no answer, anything else an
// "unknown command" answer.
void serve(FrameSource& source, std::istream& input, const Answer& answer);

} // namespace velotrine::USBServeLoop
