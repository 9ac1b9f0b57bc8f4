// The ticker's thread.
#include "support/ClockTicker.h"

#include <chrono>

namespace velotrine::testing {

ClockTicker::ClockTicker(ManualClock& clock)
    : thread_([this, &clock] {
          while (!done_) {
              clock.advance(Seconds(1));
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
      }) {}

ClockTicker::~ClockTicker() {
    done_ = true;
    thread_.join();
}

} // namespace velotrine::testing
