// Thread names are cut to the 15 bytes Linux keeps; their start says which queue a thread serves.
#include "util/ThreadName.h"

#include <pthread.h>

#include <algorithm>
#include <string>

namespace velotrine {

void setThreadName(std::string_view name) {
    constexpr std::size_t limit = 15;
    std::size_t length = std::min(name.size(), limit);
    // Never half a UTF-8 sequence: back up over continuation bytes to where a character starts.
    if (length < name.size()) {
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    }
    pthread_setname_np(pthread_self(), std::string(name.substr(0, length)).c_str());
}

} // namespace velotrine
