// The US layout: what each character and key name presses.
#include <gtest/gtest.h>

#include "engine/Keymap.h"

namespace velotrine {
namespace {

using Keymap::Stroke;

TEST(KeymapTest, StrokesOfCharacters) {
    const std::pair<const char*, std::optional<Stroke>> cases[] = {
        {"a", Stroke{0x04, 0}}, {"z", Stroke{0x1D, 0}}, {"A", Stroke{0x04, 0x02}}, {"1", Stroke{0x1E, 0}},
        {"0", Stroke{0x27, 0}}, {")", Stroke{0x27, 0x02}}, {"\"", Stroke{0x34, 0x02}}, {"'", Stroke{0x34, 0}},
        {"\\", Stroke{0x31, 0}}, {"|", Stroke{0x31, 0x02}}, {"\n", Stroke{0x28, 0}}, {"\t", Stroke{0x2B, 0}},
        {" ", Stroke{0x2C, 0}}, {"~", Stroke{0x35, 0x02}}, {"?", Stroke{0x38, 0x02}}, {"!", Stroke{0x1E, 0x02}},
        {"\xc3\xa9", std::nullopt},         // é
        {"\xe2\x82\xac", std::nullopt},     // €
        {"\xf0\x9f\x98\x80", std::nullopt}, // an emoji
        {"\r", std::nullopt}, {"\r\n", std::nullopt}, {"ab", std::nullopt},
    };
    for (const auto& [character, expected] : cases) EXPECT_EQ(Keymap::stroke(character), expected) << character;
}

TEST(KeymapTest, NamedKeysAndModifiers) {
    EXPECT_EQ(Keymap::named().size(), 17u);
    EXPECT_EQ(Keymap::modifiers().size(), 7u);
    EXPECT_EQ(Keymap::named().at("delete"), 0x2A);
    EXPECT_EQ(Keymap::named().at("forwarddelete"), 0x4C);
    EXPECT_EQ(Keymap::modifiers().at("option"), 0x04);
    EXPECT_EQ(Keymap::modifiers().at("command"), 0x08);
    for (const char* button : {"power", "lock", "side", "eject", "sleep", "siri", "Enter"}) {
        EXPECT_FALSE(Keymap::named().count(button)) << button;
    }
}

} // namespace
} // namespace velotrine
