/*
 * Checks that ENGINE_ENUM gives an enum lookups from value to name and back, and that numbers
 * outside its members are told apart.
 */
#include "engine/base/Enum.h"

#include <gtest/gtest.h>

// Wind has no number of its own and so follows Rain as 2, leaving 7 in the gap before HeavyRain.
ENGINE_ENUM(SampleWeather, int, None = 0, Rain = 1, Wind, HeavyRain = 10, Minus = -2)

TEST(Enum, NamesAndValuesBothWays) {
    EXPECT_EQ(engine::EnumName(SampleWeather::Wind), "Wind");
    EXPECT_EQ(static_cast<int>(SampleWeather::Wind), 2);
    EXPECT_EQ(engine::EnumFromName<SampleWeather>("HeavyRain"), SampleWeather::HeavyRain);
    EXPECT_EQ(engine::EnumFromName<SampleWeather>("Minus"), SampleWeather::Minus);
    EXPECT_FALSE(engine::EnumFromName<SampleWeather>("heavyrain"));  // case-sensitive
    EXPECT_EQ(engine::EnumEntries<SampleWeather>().size(), 5u);
}

TEST(Enum, NonMemberStaysANumberWithNoName) {
    auto odd = static_cast<SampleWeather>(7);
    EXPECT_FALSE(engine::IsEnumMember(odd));
    EXPECT_TRUE(engine::IsEnumMember<SampleWeather>(10));
    EXPECT_EQ(engine::EnumName(odd), "");
}
