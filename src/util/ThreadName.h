// Names the current thread after its queue, so debuggers and `top -H` show which queue it serves.
#pragma once

#include <string_view>

namespace velotrine {
void setThreadName(std::string_view name);
}
