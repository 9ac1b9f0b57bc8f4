// Thread names are cut to the 15 bytes Linux keeps; the end of a label is the telling part.
#include "util/ThreadName.h"

#include <pthread.h>

#include <string>

namespace velotrine {

void setThreadName(std::string_view name) {
    constexpr std::size_t limit = 15;
    std::string shortName(name.size() > limit ? name.substr(name.size() - limit) : name);
    pthread_setname_np(pthread_self(), shortName.c_str());
}

} // namespace velotrine
