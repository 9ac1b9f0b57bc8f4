// glibc's mallopt.
#include "platform/system/Allocator.h"

#include <malloc.h>

namespace velotrine::Allocator {

namespace {
constexpr int largestFromHeaps = 32 * 1024 * 1024;
constexpr int freedKeptAtTop = 4 * 1024 * 1024;
} // namespace

void returnFreedMemory() {
    ::mallopt(M_MMAP_THRESHOLD, largestFromHeaps);
    ::mallopt(M_TRIM_THRESHOLD, freedKeptAtTop);
}

} // namespace velotrine::Allocator
