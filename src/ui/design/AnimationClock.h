// The process's animations on a clock that moves only when told, for pictures drawn offscreen.
#pragma once

namespace velotrine::AnimationClock {

// From now on the animations of this thread move only through settle(). Call it on the main
// thread once the application exists; later calls do nothing.
void takeOver();

// Moves the clock far enough at once that every fade and slide running now has ended, so a
// picture shows what a window shows once they have run. Does nothing before takeOver().
void settle();

} // namespace velotrine::AnimationClock
