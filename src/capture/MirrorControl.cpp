// The iPhone Mirroring window and the input posted to it.
#include "capture/MirrorControl.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <unicode/unistr.h>

#include "capture/ScreenPermission.h"
#include "capture/WindowDiscovery.h"
#include "platform/video/CaptureDevices.h"
#include "util/Utf8.h"

namespace velotrine {

namespace {

constexpr const char* mirrorOwner = "iPhone Mirroring";
constexpr const char* mirrorBundle = "com.apple.ScreenContinuity";
constexpr const char* mirrorAppPath = "/System/Applications/iPhone Mirroring.app";

const std::map<std::string, std::uint16_t>& KEYS() {
    static const auto* keys = new std::map<std::string, std::uint16_t>{
        {"return", 36}, {"enter", 36}, {"tab", 48},  {"space", 49}, {"delete", 51}, {"escape", 53},
        {"left", 123},  {"right", 124}, {"down", 125}, {"up", 126},  {"1", 18},      {"2", 19},
        {"3", 20},      {"a", 0},      {"f", 3},     {"h", 4},
    };
    return *keys;
}

std::optional<std::uint64_t> modifierFlag(const std::string& name) {
    if (name == "cmd" || name == "command") return KeyFlags::command;
    if (name == "shift") return KeyFlags::shift;
    if (name == "alt" || name == "option") return KeyFlags::option;
    if (name == "ctrl" || name == "control") return KeyFlags::control;
    return std::nullopt;
}

std::u16string utf16(const std::string& text) {
    icu::UnicodeString units = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(units.getBuffer(), static_cast<std::size_t>(units.length()));
}

} // namespace

MirrorControl::MirrorControl()
    : MirrorControl(WindowList::shared(), EventPoster::shared(), Workspace::shared(), SystemClock::shared()) {}

MirrorControl::MirrorControl(WindowList& list, EventPoster& poster, Workspace& workspace, Sleeper& sleeper)
    : list_(list), poster_(poster), workspace_(workspace), sleeper_(sleeper) {}

void MirrorControl::post(const MouseEvent& event) {
    poster_.post(event);
}

void MirrorControl::post(const KeyEvent& event) {
    poster_.post(event);
}

void MirrorControl::pause(double microseconds) {
    sleeper_.sleep(std::chrono::duration<double, std::micro>(microseconds));
}

std::optional<WinInfo> MirrorControl::mirrorApp() {
    for (const WinInfo& window : allWindows(list_)) {
        if (window.bundle == mirrorBundle || window.owner == mirrorOwner) return window;
    }
    return std::nullopt;
}

std::optional<std::string> MirrorControl::whyUnreachable() { return list_.whyUnreachable(); }

std::optional<Json> MirrorControl::findWindow() {
    auto entries = list_.windows();
    if (!entries) return std::nullopt;
    const WindowEntry* best = nullptr;
    double bestArea = -1;
    for (const WindowEntry& entry : *entries) {
        if (!entry.onScreen.value_or(false) || entry.owner != mirrorOwner || entry.layer != 0) continue;
        double area = entry.bounds ? entry.bounds->width.value_or(0) * entry.bounds->height.value_or(0) : 0;
        if (area > bestArea) {
            best = &entry;
            bestArea = area;
        }
    }
    if (!best || !best->bounds) return std::nullopt;
    return Json{{"id", best->number.value_or(0)},
                {"x", best->bounds->x.value_or(0)},
                {"y", best->bounds->y.value_or(0)},
                {"w", best->bounds->width.value_or(0)},
                {"h", best->bounds->height.value_or(0)}};
}

std::optional<std::string> MirrorControl::click(double x, double y, bool longPress) {
    if (auto why = poster_.whyNoInput()) return why;
    post(MouseEvent{MouseEvent::Type::moved, x, y});
    pause(30'000);
    post(MouseEvent{MouseEvent::Type::leftDown, x, y});
    pause(longPress ? 900'000 : 60'000);
    post(MouseEvent{MouseEvent::Type::leftUp, x, y});
    return std::nullopt;
}

std::optional<std::string> MirrorControl::drag(double x1, double y1, double x2, double y2, double ms) {
    if (auto why = poster_.whyNoInput()) return why;
    ms = std::clamp(std::isfinite(ms) ? ms : 0.0, 0.0, longestDragMs);
    int n = std::max(8, static_cast<int>(ms / 16));
    post(MouseEvent{MouseEvent::Type::leftDown, x1, y1});
    double p = std::trunc(ms * 1000 / n);
    for (int i = 1; i <= n; ++i) {
        post(MouseEvent{MouseEvent::Type::leftDragged, x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n});
        pause(p);
    }
    post(MouseEvent{MouseEvent::Type::leftUp, x2, y2});
    return std::nullopt;
}

std::optional<std::string> MirrorControl::typeText(const std::string& text) {
    const std::vector<std::string> characters = Utf8::characters(text);
    if (characters.empty()) return std::nullopt;
    if (auto why = poster_.whyNoInput()) return why;
    for (const std::string& character : characters) {
        std::u16string units = utf16(character);
        post(KeyEvent{true, 0, 0, units});
        post(KeyEvent{false, 0, 0, units});
        pause(12'000);
    }
    poster_.restoreKeyboard();
    return std::nullopt;
}

std::optional<std::string> MirrorControl::key(const std::string& combo) {
    std::string lowered = Utf8::lowercased(combo);
    std::uint64_t flags = 0;
    std::optional<std::uint16_t> code;
    bool anyPiece = false;
    std::size_t start = 0;
    while (start <= lowered.size()) {
        std::size_t end = lowered.find('+', start);
        std::string piece = lowered.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) {
            anyPiece = true;
            if (auto flag = modifierFlag(piece)) {
                flags |= *flag;
            } else {
                auto known = KEYS().find(piece);
                code = known == KEYS().end() ? std::nullopt : std::optional<std::uint16_t>(known->second);
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!anyPiece || !code) return "unknown key " + combo;
    if (auto why = poster_.whyNoInput()) return why;
    post(KeyEvent{true, *code, flags, {}});
    post(KeyEvent{false, *code, flags, {}});
    poster_.restoreKeyboard();
    return std::nullopt;
}

std::optional<std::string> MirrorControl::activate() {
    if (auto why = whyUnreachable()) return why;
    std::optional<std::string> failure;
    if (auto app = mirrorApp()) {
        if (!list_.activate(app->id)) failure = "cannot bring iPhone Mirroring to the front";
    } else if (auto error = workspace_.openApplication(mirrorAppPath)) {
        failure = std::string("cannot open ") + mirrorAppPath + ": " + *error;
    }
    pause(400'000);
    return failure;
}

Json MirrorControl::trusted() {
    return Json{{"accessibility", poster_.trusted()},
                {"screen", screenPermission(false, list_)},
                {"camera", CaptureDevices::shared().authorization() == CaptureDevices::Authorization::authorized}};
}

} // namespace velotrine
