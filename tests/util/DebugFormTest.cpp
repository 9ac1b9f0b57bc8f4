// Texts in their debug form.
#include <gtest/gtest.h>

#include "util/Utf8.h"

namespace velotrine {
namespace {

TEST(DebugFormTest, EscapesQuotesBackslashesAndControlCharacters) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "\"\""},
        {"exit 3", "\"exit 3\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"it's", "\"it\\'s\""},
        {"a\\b", "\"a\\\\b\""},
        {"one\ntwo\r\tthree", "\"one\\ntwo\\r\\tthree\""},
        {std::string("nul\0here", 8), "\"nul\\0here\""},
        {"\x1b[1m\x7f", "\"\\u{1B}[1m\\u{7F}\""},
        {"café ✓", "\"café ✓\""},
    };
    for (const auto& test : cases) EXPECT_EQ(Utf8::debugForm(test.text), test.quoted);
}

} // namespace
} // namespace velotrine
