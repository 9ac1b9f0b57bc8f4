// How the C library's allocator hands freed memory back to the system.
#pragma once

namespace velotrine::Allocator {

// Called first thing in the process. glibc raises its thresholds each time a large block is freed
// (a 12 MB phone frame, a text-recognition engine's tables) and then keeps up to twice that size
// freed at the top of every thread's heap for good: a process at rest held tens of megabytes it
// had given back. With fixed thresholds, blocks up to 32 MB (frames included) still come from the
// heaps, where they are reused rather than mapped afresh each time, and whatever lies freed at the
// top of a heap beyond 4 MB goes back to the system.
void returnFreedMemory();

} // namespace velotrine::Allocator
