// Splitting command lines and answering them.
#include "capture/usb/USBServeLoop.h"

#include <string>
#include <vector>

#include "capture/usb/Snapshot.h"
#include "util/Numbers.h"

namespace velotrine::USBServeLoop {

namespace {

constexpr std::int64_t kDefaultSnapSize = 1280;

std::vector<std::string> piecesOf(std::string_view line) {
    std::vector<std::string> pieces;
    while (!line.empty()) {
        std::size_t space = line.find(' ');
        if (space != 0) pieces.emplace_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return pieces;
}

Json info(FrameSource& source) {
    std::optional<SourceFrame> frame = source.latest();
    if (!frame || !frame->image) return Json{{"ok", false}, {"error", "no frame yet"}};
    return Json{{"ok", true},
                {"device", source.name()},
                {"id", source.id()},
                {"fw", frame->image->width},
                {"fh", frame->image->height}};
}

Json snapCommand(FrameSource& source, const std::vector<std::string>& pieces) {
    std::int64_t size = kDefaultSnapSize;
    if (pieces.size() > 2) size = Numbers::parseInteger(pieces[2]).value_or(kDefaultSnapSize);
    bool withOCR = pieces.size() > 3 && pieces[3] == "1";
    return snap(source, pieces[1], size, withOCR);
}

} // namespace

void serve(FrameSource& source, std::istream& input, const Answer& answer) {
    for (std::string line; std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // a CRLF line ending
        std::vector<std::string> pieces = piecesOf(line);
        if (pieces.empty()) continue;
        const std::string& command = pieces[0];
        if (command == "quit") return;
        if (command == "snap" && pieces.size() > 1) {
            answer(snapCommand(source, pieces));
        } else if (command == "info") {
            answer(info(source));
        } else {
            answer(Json{{"ok", false}, {"error", "unknown command " + command}});
        }
    }
}

} // namespace velotrine::USBServeLoop
