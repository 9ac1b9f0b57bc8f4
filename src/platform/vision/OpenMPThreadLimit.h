// Keeps Tesseract's OpenMP to one thread per recognition.
#pragma once

namespace velotrine::OpenMPThreadLimit {

// Tesseract's parallel regions ask OpenMP for several threads each; unbounded, every recognition
// would spread over all cores and spin there, starving the program's other threads, while the
// program already reads lines side by side on engines of its own. Called on each thread that runs
// an engine: the parallel regions started there run on that thread alone. (Setting
// OMP_THREAD_LIMIT would do for the whole process, but only before the runtime loads, which is
// before main runs: the program would have to start itself again, paying its start-up twice.)
void applyToThisThread();

} // namespace velotrine::OpenMPThreadLimit
