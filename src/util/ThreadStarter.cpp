// Detached system threads.
#include "util/ThreadStarter.h"

#include <thread>

namespace velotrine {

void startDetachedThread(std::function<void()> body) { std::thread(std::move(body)).detach(); }

} // namespace velotrine
