// Numbers from outside: exact forms only, never the locale's.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "util/Numbers.h"

namespace velotrine {
namespace {

TEST(NumbersTest, IntegersTakeOnlyDigitsAndOneSign) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"42", 42}, {"+7", 7}, {"-3", -3}, {"0", 0}, {"", std::nullopt}, {"+", std::nullopt},
        {"+-1", std::nullopt}, {" 5", std::nullopt}, {"5x", std::nullopt}, {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"9223372036854775807", INT64_MAX},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Numbers::parseInteger(text), expected) << text;
}

TEST(NumbersTest, DoublesAreFiniteAndIgnoreTheLocale) {
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.5", 0.5}, {"+2", 2.0}, {"-1e3", -1000.0}, {"1,5", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e999", std::nullopt}, {"", std::nullopt}, {".", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Numbers::parseFiniteDouble(text), expected) << text;
    std::setlocale(LC_NUMERIC, "C");
}

TEST(NumbersTest, AnyDoubleRoundsWhatIsBeyondRangeToInfinityOrZero) {
    const std::string beyond = "1" + std::string(400, '0');
    const std::string below = "0." + std::string(400, '0') + "1";
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"7.9", 7.9},         {"+1e1", 10.0},       {"inf", HUGE_VAL},     {"-infinity", -HUGE_VAL},
        {"1e400", HUGE_VAL},  {"-1e400", -HUGE_VAL}, {"1e-400", 0.0},       {"-1e-400", -0.0},
        {beyond, HUGE_VAL},   {below, 0.0},          {"0.01e310", 1e308},   {"1e99999999999999999999", HUGE_VAL},
        {"123e-99999999999999999999", 0.0},          {"", std::nullopt},   {" 1", std::nullopt},
        {"0x10", std::nullopt}, {"+-4", std::nullopt}, {"1e", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        auto parsed = Numbers::parseDouble(text);
        EXPECT_EQ(parsed, expected) << text;
        if (parsed && expected) {
            EXPECT_EQ(std::signbit(*parsed), std::signbit(*expected)) << text;
        }
    }
    EXPECT_TRUE(std::isnan(Numbers::parseDouble("nan").value_or(0)));
}

TEST(NumbersTest, TrimsOnlySpacesAndTabs) {
    EXPECT_EQ(Numbers::trimBlanks(" \t12 \t"), "12");
    EXPECT_EQ(Numbers::trimBlanks("\n1"), "\n1");
}

} // namespace
} // namespace velotrine
