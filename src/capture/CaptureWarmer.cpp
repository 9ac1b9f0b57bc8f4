// One ask at a time; the ask holds the server and the flag, so it may outlive the warmer.
#include "capture/CaptureWarmer.h"

namespace velotrine {

CaptureWarmer::CaptureWarmer(std::shared_ptr<AirPlayServer> server, Background background)
    : server_(std::move(server)), background_(std::move(background)) {}

void CaptureWarmer::tick() {
    if (asking_->exchange(true)) return;
    background_([server = server_, asking = asking_] {
        server->capture();
        asking->store(false);
    });
}

} // namespace velotrine
