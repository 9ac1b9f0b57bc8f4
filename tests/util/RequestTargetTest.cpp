// Request targets: percent-decoded paths and queries, raw text when it is no URL.
#include <gtest/gtest.h>

#include "util/RequestTarget.h"
#include "util/Utf8.h"

namespace velotrine {
namespace {

TEST(RequestTargetTest, ParsesPathsAndQueries) {
    auto target = RequestTarget::parse("/screenshot?device=a&maxEdge&device=b%20c&x=1+2");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->path, "/screenshot");
    EXPECT_EQ(target->query.at("device"), "b c");
    EXPECT_EQ(target->query.at("maxEdge"), "");
    EXPECT_EQ(target->query.at("x"), "1+2");

    const std::pair<const char*, const char*> paths[] = {
        {"/a%20b", "/a b"}, {"http://127.0.0.1:7390/status?x=1", "/status"}, {"/tap#frag", "/tap"}, {"", ""},
    };
    for (const auto& [raw, path] : paths) {
        auto parsed = RequestTarget::parse(raw);
        ASSERT_TRUE(parsed) << raw;
        EXPECT_EQ(parsed->path, path) << raw;
    }
}

TEST(RequestTargetTest, RefusesWhatNoURLHolds) {
    for (const char* raw : {"/a b", "/%zz", "/%4", "/caf\xc3\xa9", "/%ff", "/<x>"}) {
        EXPECT_FALSE(RequestTarget::parse(raw)) << raw;
    }
}

TEST(Utf8Test, CharactersAreGraphemeClusters) {
    EXPECT_EQ(Utf8::characters("e\xcc\x81!"), (std::vector<std::string>{"e\xcc\x81", "!"}));
    EXPECT_EQ(Utf8::characters("a\r\nb").size(), 3u);
    EXPECT_EQ(Utf8::characters("\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd").size(), 1u); // thumbs up, skin tone
    EXPECT_FALSE(Utf8::isValid("\xc3"));
    EXPECT_EQ(Utf8::lowercased("ÉCHO"), "écho");
}

} // namespace
} // namespace velotrine
