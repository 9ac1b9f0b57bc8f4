// The app without a window: the engine host started as at launch, then the main queue, until SIGINT or SIGTERM.
#pragma once

namespace velotrine::HeadlessApp {

// Runs until the process is told to stop; the exit status. Call it on the main thread before
// any other thread exists, so that every thread leaves those signals to it.
int run();

} // namespace velotrine::HeadlessApp
