// Keeps Tesseract's OpenMP to one thread per recognition.
#pragma once

namespace velotrine::OpenMPThreadLimit {

// Tesseract's OpenMP runtime reads OMP_THREAD_LIMIT once, when it is loaded, before main runs;
// without a limit every recognition spreads over all cores and spins there, which starves the
// other threads of the program. When the variable is not set, this sets it to 1 and starts the
// program again with the same arguments; it returns when the variable was already set (or when
// the program cannot be started again, which only costs speed).
void ensure(char** argv);

} // namespace velotrine::OpenMPThreadLimit
