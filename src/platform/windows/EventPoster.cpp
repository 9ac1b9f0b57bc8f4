// The input device of this process.
#include "platform/windows/EventPoster.h"

#include "platform/sim/SimEventPoster.h"
#include "platform/sim/Simulation.h"
#include "platform/windows/X11EventPoster.h"

namespace velotrine {

EventPoster& EventPoster::shared() {
    static EventPoster* poster = Simulation::enabled() ? static_cast<EventPoster*>(new SimEventPoster) : new X11EventPoster;
    return *poster;
}

} // namespace velotrine
