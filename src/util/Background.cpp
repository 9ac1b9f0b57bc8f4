// Background work on threads of its own.
#include "util/Background.h"

#include <thread>

namespace velotrine {

void onNewThread(std::function<void()> work) { std::thread(std::move(work)).detach(); }

} // namespace velotrine
