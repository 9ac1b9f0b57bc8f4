// Starting and stopping the private X server.
#include "support/Xvfb.h"

#include <cstdlib>

#include <unistd.h>

namespace velotrine::testing {

Xvfb::Xvfb() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    // -displayfd: the server chooses a free display and writes its number once it listens.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"});
    auto number = server_->readLine();
    if (!number || number->empty()) return;
    display_ = ":" + *number;
    setenv("DISPLAY", display_.c_str(), 1);
}

Xvfb::~Xvfb() {
    // Ended politely, the server removes its lock file and socket.
    if (!server_) return;
    server_->terminate();
    server_->waitForExit();
}

Xvfb& Xvfb::shared() {
    static Xvfb server; // ended with the test program
    return server;
}

} // namespace velotrine::testing
