// Serialises JSON the way the engine's clients expect it, byte for byte.
#include "util/JsonWriter.h"

#include <cmath>
#include <utility>
#include <vector>

#include "util/JsonTextScanner.h"

namespace velotrine::JsonWriter {

namespace {

constexpr double integerLimit = 9223372036854775808.0; // 2^63

// A double that is written as the integer it equals.
bool isWholeNumber(double number) { return number == std::trunc(number) && number > -integerLimit && number < integerLimit; }

// What a walk over a value finds before it is written.
enum class Finding {
    asIs,         // nothing to change
    wholeDoubles, // whole-number doubles to write as integers
    unwritable,   // a number JSON cannot represent, or deeper than the limit
};

// One walk over `value`, without recursion: this check is what keeps the recursive steps below
// from meeting a deep value.
Finding examine(const Json& value, int limit) {
    Finding finding = Finding::asIs;
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}}; // a value and how many levels enclose it
    while (!pending.empty()) {
        const auto [json, enclosing] = pending.back();
        pending.pop_back();
        if (json->is_number_float()) {
            const double number = json->get<double>();
            if (!std::isfinite(number)) return Finding::unwritable;
            if (isWholeNumber(number)) finding = Finding::wholeDoubles;
            continue;
        }
        if (!json->is_structured()) continue;
        if (enclosing == limit) return Finding::unwritable;
        for (const Json& element : *json) pending.emplace_back(&element, enclosing + 1);
    }
    return finding;
}

// Replaces whole-number doubles by integers.
void normalise(Json& value) {
    if (value.is_number_float()) {
        if (isWholeNumber(value.get<double>())) value = static_cast<std::int64_t>(value.get<double>());
        return;
    }
    if (value.is_structured()) {
        for (auto& element : value) normalise(element);
    }
}

// Outside strings JSON never holds a solidus, so every one of them is inside a string.
std::string escapeSolidus(std::string text) {
    if (text.find('/') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '/') out += "\\/";
        else out += c;
    }
    return out;
}

// nlohmann writes `"key": value`; the pretty form of our files has a blank on both sides.
std::string spaceColons(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    JsonTextScanner scanner;
    for (char c : text) {
        if (scanner.isStructure(c) && c == ':') out += " :";
        else out += c;
    }
    return out;
}

// One member of an object's text: its key, read, and its whole text ("key":value).
struct Member {
    std::string key;
    std::string_view text;
};

// The key at the start of a member's text, up to its colon; nothing when it holds an escape other
// than the solidus's (written keys hold no other in practice) or no colon follows it.
std::optional<std::string> keyOf(std::string_view member) {
    if (member.empty() || member.front() != '"') return std::nullopt;
    std::string key;
    for (std::size_t at = 1; at < member.size(); ++at) {
        const char c = member[at];
        if (c == '"') {
            if (at + 1 >= member.size() || member[at + 1] != ':') return std::nullopt;
            return key;
        }
        if (c == '\\') {
            if (at + 1 >= member.size() || member[at + 1] != '/') return std::nullopt;
            ++at;
            key += '/';
            continue;
        }
        key += c;
    }
    return std::nullopt;
}

// The members of the compact text of an object, in order; nothing when the text is not one
// object in the form `write` gives (no blanks, keys in ascending order, nothing after it).
std::optional<std::vector<Member>> membersOf(std::string_view text) {
    if (text.size() < 2 || text.front() != '{') return std::nullopt;
    std::vector<Member> members;
    auto add = [&](std::size_t from, std::size_t to) {
        if (to <= from) return false;
        const std::string_view member = text.substr(from, to - from);
        auto key = keyOf(member);
        if (!key || (!members.empty() && !(members.back().key < *key))) return false;
        members.push_back({std::move(*key), member});
        return true;
    };
    JsonTextScanner scanner;
    int depth = 0;
    std::size_t start = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (!scanner.isStructure(c)) continue;
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth > 0) continue;
            if (depth < 0 || at + 1 != text.size()) return std::nullopt;
            if ((at > start || !members.empty()) && !add(start, at)) return std::nullopt;
            return members;
        } else if (c == ',' && depth == 1) {
            if (!add(start, at)) return std::nullopt;
            start = at + 1;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> write(const Json& value, Style style) {
    try {
        const Finding finding = examine(value, deepestNesting);
        if (finding == Finding::unwritable) return std::nullopt;
        std::optional<Json> normalised;
        if (finding == Finding::wholeDoubles) normalise(normalised.emplace(value));
        const Json& written = normalised ? *normalised : value;
        if (style == Style::compact) {
            return escapeSolidus(written.dump(-1, ' ', false, Json::error_handler_t::replace));
        }
        // Files people and other programs read keep paths legible: no escaped slashes.
        return spaceColons(written.dump(2, ' ', false, Json::error_handler_t::replace));
    } catch (...) {
        return std::nullopt;
    }
}

std::string wire(const Json& value) {
    return write(value).value_or(std::string());
}

std::optional<std::string> withMembers(std::string_view object, const Json& members) {
    if (!members.is_object()) return std::nullopt;
    auto kept = membersOf(object);
    if (!kept) return std::nullopt;
    // The new members written once, as an object, and taken apart again: in key order, as `write`
    // orders an object's members.
    const auto added = write(members);
    if (!added) return std::nullopt;
    const auto addedMembers = membersOf(*added);
    if (!addedMembers) return std::nullopt;
    std::string out;
    out.reserve(object.size() + added->size());
    out += '{';
    auto append = [&out](std::string_view member) {
        if (out.size() > 1) out += ',';
        out += member;
    };
    auto next = kept->begin();
    for (const Member& member : *addedMembers) {
        for (; next != kept->end() && next->key < member.key; ++next) append(next->text);
        if (next != kept->end() && next->key == member.key) ++next; // replaced
        append(member.text);
    }
    for (; next != kept->end(); ++next) append(next->text);
    out += '}';
    return out;
}

} // namespace velotrine::JsonWriter
