// A private X server for tests: Xvfb on a display number it picks itself, with DISPLAY set to it.
#pragma once

#include <memory>
#include <string>

#include "support/ChildProcess.h"

namespace velotrine::testing {

class Xvfb {
public:
    // Starts the server and waits until it accepts connections; `running()` is false when
    // Xvfb is not installed or did not start.
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return server_ && server_->started() && !display_.empty(); }
    const std::string& display() const { return display_; }

    // The process-wide server, started on first use and kept until the test program ends.
    static Xvfb& shared();

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};

} // namespace velotrine::testing
