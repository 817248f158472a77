/*
 * Pins the names and numbers of the game's enumerations, because both end up in stored data and a
 * changed one would alter the meaning of what was written earlier. A template walks every member
 * of an enumeration for repeats, for the way from name to value and back, and for the number of
 * members. Further tests fix single values, the gaps between them, and how a number outside the
 * members behaves. The last ties the three ingredient enumerations together through their shared
 * member names.
 */
#include "core/GameEnums.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/store/Text.h"

namespace {

// Names and values are both stored (saves hold numbers, scenes and tables
// names), so within one enumeration neither may repeat.
template <class E>
void ExpectNamesAndValuesUnique(size_t expectedCount) {
    std::set<std::string> names;
    std::set<long long> values;
    for (const engine::EnumEntry& e : engine::EnumEntries<E>()) {
        // insert reports false when the name is already in the set, which is how a repeat shows;
        // the next line does the same for values.
        EXPECT_TRUE(names.insert(e.name).second) << "repeated name " << e.name;
        EXPECT_TRUE(values.insert(e.value).second) << "repeated value " << e.value << " (" << e.name << ")";
        // Both ways round.
        EXPECT_EQ(engine::EnumFromName<E>(e.name), static_cast<E>(e.value)) << e.name;
        // With two names for one value, this lookup could give back only one of them, so the way
        // back would fail for the other.
        EXPECT_EQ(engine::EnumName(static_cast<E>(e.value)), e.name);
    }
    // Adding or removing a member must be matched by a new count in the test below, which makes
    // such a change a deliberate one.
    EXPECT_EQ(engine::EnumEntries<E>().size(), expectedCount);
}

}  // namespace

// The counts include markers such as None and Max: IngredientType has 14 members for 12
// ingredients.
TEST(GameEnums, EveryEnumerationHasItsMembersOnce) {
    ExpectNamesAndValuesUnique<SceneType>(64);
    ExpectNamesAndValuesUnique<CharacterType>(26);
    ExpectNamesAndValuesUnique<ItemType>(5);
    ExpectNamesAndValuesUnique<IngredientType>(14);
    ExpectNamesAndValuesUnique<IngredientItemId>(12);
    ExpectNamesAndValuesUnique<IngredientNameText>(12);
    ExpectNamesAndValuesUnique<FoodGrade>(6);
    ExpectNamesAndValuesUnique<ItemGrade>(4);
    ExpectNamesAndValuesUnique<QuestClearType>(28);
    ExpectNamesAndValuesUnique<ClearDialogType>(2);
    ExpectNamesAndValuesUnique<QuestType>(1);
    ExpectNamesAndValuesUnique<StoryType>(5);
    ExpectNamesAndValuesUnique<TriggerSource>(3);
    ExpectNamesAndValuesUnique<SpecialEventType>(50);
    ExpectNamesAndValuesUnique<ShortcutType>(69);
    ExpectNamesAndValuesUnique<StoreType>(5);
    ExpectNamesAndValuesUnique<WeatherType>(4);
    ExpectNamesAndValuesUnique<BGMType>(22);
    ExpectNamesAndValuesUnique<JsonDataType>(15);
    ExpectNamesAndValuesUnique<AchievementType>(21);
    ExpectNamesAndValuesUnique<ServiceGrade>(4);
    ExpectNamesAndValuesUnique<GatherType>(3);
    ExpectNamesAndValuesUnique<FoodSelectMode>(2);
}

// The members whose names are read as text elsewhere, or whose values break a run.
TEST(GameEnums, NamesReadAsTextAndTheirValues) {
    // value is the number that must stay and actual is what the code gives now; name is a label
    // for the failure message, as "Max (scene)" shows.
    struct Case {
        std::string name;
        long long value;
        long long actual;
    };
    // Rows that fetch the member with EnumFromName pin its spelling as text along with its number,
    // odd spellings such as "Micheal" and "MultyTrigger" included. The others pin the number
    // alone, since renaming those members would stop this file from compiling.
    const Case cases[] = {
        {"ForestMeeting_02", 49, static_cast<int>(*engine::EnumFromName<SceneType>("ForestMeeting_02"))},
        {"Event_Past_07", 107, static_cast<int>(*engine::EnumFromName<SceneType>("Event_Past_07"))},
        {"GardenEnding", 52, static_cast<int>(SceneType::GardenEnding)},
        {"Max (scene)", 202, static_cast<int>(SceneType::Max)},
        {"Micheal", 9, static_cast<int>(*engine::EnumFromName<CharacterType>("Micheal"))},
        {"Vezez_Npc", 24, static_cast<int>(CharacterType::Vezez_Npc)},
        {"MultyTrigger", 11, static_cast<int>(*engine::EnumFromName<QuestClearType>("MultyTrigger"))},
        {"FindFavorFood", 13, static_cast<int>(QuestClearType::FindFavorFood)},
        {"GainSilver", 15, static_cast<int>(QuestClearType::GainSilver)},
        {"BuyEdwardShopItem", 29, static_cast<int>(QuestClearType::BuyEdwardShopItem)},
        {"Cheat", 99, static_cast<int>(TriggerSource::Cheat)},
        {"Ending_After05", 49, static_cast<int>(SpecialEventType::Ending_After05)},
        {"ForestRacconRest", 58, static_cast<int>(*engine::EnumFromName<ShortcutType>("ForestRacconRest"))},
        {"SideMenu", 100, static_cast<int>(ShortcutType::SideMenu)},
        {"Store", 107, static_cast<int>(ShortcutType::Store)},
        {"RestorantUpgrade", 12, static_cast<int>(*engine::EnumFromName<JsonDataType>("RestorantUpgrade"))},
        {"StoreInfo", 14, static_cast<int>(JsonDataType::StoreInfo)},
        {"Cafe", 21, static_cast<int>(BGMType::Cafe)},
        {"GameEnding", 21, static_cast<int>(AchievementType::GameEnding)},
        {"Excellent", 3, static_cast<int>(ServiceGrade::Excellent)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.value) << c.name;

    // 6 and 14 are gaps in the run and must stay free. Closing them would move later members such
    // as GainSilver, at 15, away from the numbers already stored.
    EXPECT_FALSE(engine::IsEnumMember<QuestClearType>(6));
    EXPECT_FALSE(engine::IsEnumMember<QuestClearType>(14));
    // Achievements have no member for 0, so a zero-initialized value is not an achievement.
    EXPECT_FALSE(engine::IsEnumMember<AchievementType>(0));
    EXPECT_FALSE(engine::EnumFromName<SceneType>("forestcafe"));  // names are case-sensitive
    // The portrait sprite of a speaker is its lower-case name.
    EXPECT_EQ(engine::ToLower(engine::EnumName(CharacterType::Voza_Npc)), "voza_npc");
}

TEST(GameEnums, NumberOutsideTheMembersStaysANumber) {
    // The cast keeps the number as it is, so a stored value that names nothing gets through
    // unchanged. IsEnumMember or an empty EnumName is what tells it apart from a real member.
    const auto odd = static_cast<CharacterType>(77);
    EXPECT_EQ(static_cast<int>(odd), 77);
    EXPECT_FALSE(engine::IsEnumMember(odd));
    EXPECT_EQ(engine::EnumName(odd), "");
    EXPECT_EQ(engine::EnumName(static_cast<SceneType>(-1)), "");
    // The match goes through the name. 40 has none to look for, so the result is empty.
    EXPECT_FALSE((SameNamedMember<IngredientItemId>(static_cast<IngredientType>(40))));
}

TEST(GameEnums, TheThreeIngredientEnumerationsAgree) {
    int checked = 0;
    for (const engine::EnumEntry& e : engine::EnumEntries<IngredientType>()) {
        const auto ingredient = static_cast<IngredientType>(e.value);
        const auto itemId = SameNamedMember<IngredientItemId>(ingredient);
        const auto nameText = SameNamedMember<IngredientNameText>(ingredient);
        // These two are not ingredients and must have no counterpart in the other enumerations.
        if (ingredient == IngredientType::None || ingredient == IngredientType::Max) {
            EXPECT_FALSE(itemId) << e.name;
            EXPECT_FALSE(nameText) << e.name;
            continue;
        }
        ASSERT_TRUE(itemId && nameText) << e.name;
        // The three enumerations run in step at fixed offsets: Potato is 1, its item 100101 and
        // its name text 1001. An ingredient added to one needs the matching member in the other
        // two.
        EXPECT_EQ(static_cast<int>(*itemId), 100100 + e.value) << e.name;
        EXPECT_EQ(static_cast<int>(*nameText), 1000 + e.value) << e.name;
        ++checked;
    }
    // 14 members less None and Max. Without the count, a loop that skipped everything would still
    // pass.
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(static_cast<int>(*SameNamedMember<IngredientItemId>(IngredientType::Potato)), 100101);
    EXPECT_EQ(static_cast<int>(*SameNamedMember<IngredientNameText>(IngredientType::Potato)), 1001);
}
