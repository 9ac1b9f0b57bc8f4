// The US layout's tables, built once and read-only afterwards.
#include "engine/Keymap.h"

namespace velotrine::Keymap {

namespace {

using Table = std::map<std::string, std::uint8_t>;

const Table& plain() {
    static const auto* table = [] {
        auto* out = new Table;
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        for (std::size_t i = 0; i < letters.size(); ++i) (*out)[std::string(1, letters[i])] = static_cast<std::uint8_t>(0x04 + i);
        const std::string digits = "1234567890";
        for (std::size_t i = 0; i < digits.size(); ++i) (*out)[std::string(1, digits[i])] = static_cast<std::uint8_t>(0x1E + i);
        const std::pair<const char*, std::uint8_t> pairs[] = {
            {"\n", 0x28}, {"\t", 0x2B}, {" ", 0x2C}, {"-", 0x2D}, {"=", 0x2E}, {"[", 0x2F}, {"]", 0x30},
            {"\\", 0x31}, {";", 0x33}, {"'", 0x34}, {"`", 0x35}, {",", 0x36}, {".", 0x37}, {"/", 0x38},
        };
        for (const auto& [character, usage] : pairs) (*out)[character] = usage;
        return out;
    }();
    return *table;
}

const std::map<std::string, std::string>& shifted() {
    static const auto* table = [] {
        auto* out = new std::map<std::string, std::string>;
        for (char c = 'a'; c <= 'z'; ++c) (*out)[std::string(1, static_cast<char>(c - 'a' + 'A'))] = std::string(1, c);
        const std::pair<const char*, const char*> pairs[] = {
            {"!", "1"}, {"@", "2"}, {"#", "3"}, {"$", "4"}, {"%", "5"}, {"^", "6"}, {"&", "7"},
            {"*", "8"}, {"(", "9"}, {")", "0"}, {"_", "-"}, {"+", "="}, {"{", "["}, {"}", "]"},
            {"|", "\\"}, {":", ";"}, {"\"", "'"}, {"~", "`"}, {"<", ","}, {">", "."}, {"?", "/"},
        };
        for (const auto& [upper, base] : pairs) (*out)[upper] = base;
        return out;
    }();
    return *table;
}

} // namespace

const Table& modifiers() {
    static const auto* table = new Table{
        {"ctrl", 0x01}, {"control", 0x01}, {"shift", 0x02}, {"alt", 0x04},
        {"option", 0x04}, {"cmd", 0x08}, {"command", 0x08},
    };
    return *table;
}

const Table& named() {
    static const auto* table = new Table{
        {"enter", 0x28}, {"return", 0x28}, {"escape", 0x29}, {"esc", 0x29}, {"backspace", 0x2A},
        {"delete", 0x2A}, {"tab", 0x2B}, {"space", 0x2C}, {"right", 0x4F}, {"left", 0x50},
        {"down", 0x51}, {"up", 0x52}, {"forwarddelete", 0x4C}, {"home", 0x4A}, {"end", 0x4D},
        {"pageup", 0x4B}, {"pagedown", 0x4E},
    };
    return *table;
}

std::optional<Stroke> stroke(std::string_view character) {
    std::string key(character);
    if (auto found = plain().find(key); found != plain().end()) return Stroke{found->second, 0};
    if (auto base = shifted().find(key); base != shifted().end()) {
        if (auto found = plain().find(base->second); found != plain().end()) return Stroke{found->second, shift};
    }
    return std::nullopt;
}

} // namespace velotrine::Keymap
