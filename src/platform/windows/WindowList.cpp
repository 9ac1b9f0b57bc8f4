// The window server of this process.
#include "platform/windows/WindowList.h"

#include "platform/sim/SimWindowList.h"
#include "platform/sim/Simulation.h"
#include "platform/windows/X11WindowList.h"

namespace velotrine {

WindowList& WindowList::shared() {
    static WindowList* list = Simulation::enabled() ? static_cast<WindowList*>(new SimWindowList) : new X11WindowList;
    return *list;
}

} // namespace velotrine
