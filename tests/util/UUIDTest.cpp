// UUID text in either case, the canonical form, and name-based UUIDs.
#include <gtest/gtest.h>

#include "util/UUID.h"

namespace velotrine {
namespace {

TEST(UUIDTest, ParsesEitherCaseAndWritesUpperCase) {
    auto lower = UUID::parse("6fa459ea-ee8a-3ca4-894e-db77e160355e");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->text(), "6FA459EA-EE8A-3CA4-894E-DB77E160355E");
    EXPECT_EQ(UUID::parse("6FA459EA-EE8A-3CA4-894E-DB77E160355E"), lower);
    for (const char* bad : {"", "6fa459ea-ee8a-3ca4-894e-db77e160355", "6fa459eaxee8a-3ca4-894e-db77e160355e",
                            "6fa459ea-ee8a-3ca4-894e-db77e160355g", "{6fa459ea-ee8a-3ca4-894e-db77e160355e}"}) {
        EXPECT_FALSE(UUID::parse(bad)) << bad;
    }
}

TEST(UUIDTest, NameBasedUUIDsAreVersionFive) {
    const auto dns = *UUID::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    EXPECT_EQ(UUID::nameBased(dns, "python.org").text(), "886313E1-3B8A-5372-9B90-0C9AEE199E5D");
    EXPECT_EQ(UUID::nameBased(dns, "python.org"), UUID::nameBased(dns, "python.org"));
    EXPECT_NE(UUID::nameBased(dns, "python.org"), UUID::nameBased(dns, "python.org."));
}

TEST(UUIDTest, RandomUUIDsAreVersionFourAndDiffer) {
    const UUID first = UUID::random();
    const std::string text = first.text();
    EXPECT_EQ(UUID::parse(text), first);
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
    EXPECT_NE(UUID::random(), first);
}

} // namespace
} // namespace velotrine
