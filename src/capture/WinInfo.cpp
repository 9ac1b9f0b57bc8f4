// The JSON form of a window record.
#include "capture/WinInfo.h"

namespace velotrine {

Json WinInfo::json() const {
    return Json{{"id", id},       {"owner", owner},         {"bundle", bundle},     {"pid", pid},
                {"title", title}, {"layer", layer},         {"onScreen", onScreen}, {"x", frame.x},
                {"y", frame.y},   {"w", frame.width},       {"h", frame.height},    {"score", score}};
}

} // namespace velotrine
