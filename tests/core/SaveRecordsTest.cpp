/*
 * Pins the exact JSON text of the save records and how much of a bad text can still be read.
 * ToJson writes compact text with the members in a fixed order. FromJson fills a record the caller
 * passes in and reports Read, Partial or Damaged, keeping the good members in every case. It
 * starts from whatever the record already holds, so a caller who wants defaults for missing
 * members must pass a new record. Round trips are mostly compared as text, which covers every
 * written member at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/SaveRecords.h"

namespace {

// A late-game record set with every field away from its default.
UserSaveData FullUser() {
    UserSaveData u;
    u.hunger = 42;
    u.forestEnergy = 4999;
    u.silverCoin = 199;
    u.wood = 7;
    u.letterCount = 5;
    u.lastConnectTime = 638400000000000001;  // not representable as a double
    // The largest 64-bit value, so that the upper end of the range is written and read as well.
    u.lastRestTime = std::numeric_limits<int64_t>::max();
    u.lastMushroomTime = 3;
    u.lastWoodTime = 4;
    u.lastHoneyTime = 5;
    u.lastLetterTime = 6;
    u.curFoodGrade = FoodGrade::Master;
    u.lastPlayedScene = SceneType::CrossRoad;
    u.lastPrevPlayedScene = SceneType::Home;
    u.currentWeather = WeatherType::HeavyRain;
    u.listUnlockedMenu = {ShortcutType::Inventory, ShortcutType::Home};
    u.listUnlockRecipe = {200101, 200105};
    return u;
}

}  // namespace

// Whole texts are compared, so a renamed, moved or added member shows up here. Enums are stored as
// their numbers, such as 11 for MagicGate_Event, 4 for Coco and 17 for Forest; giving an
// enumerator another number would change the meaning of saves already on disk.
TEST(SaveRecords, CompactJsonInDeclarationOrder) {
    QuestSaveData q;
    q.FocusQuestID = 12;
    q.ClearedQuestID = {1, 3};
    q.listQuestInfo = {{12, "", ""}, {14, "3", "@100101@100102"}};
    q.listSpecialEvent = {SpecialEventType::MagicGate_Event};
    EXPECT_EQ(ToJson(q),
              R"({"FocusQuestID":12,"ClearedQuestID":[1,3],"listQuestInfo":[{"QuestID":12,"ProgressValue":"","EventValue":""},)"
              R"({"QuestID":14,"ProgressValue":"3","EventValue":"@100101@100102"}],"listSpecialEvent":[11]})");

    EXPECT_EQ(ToJson(NPCInfoSaveData{{{CharacterType::Coco, true, false, true, false, 0}}}),
              R"({"listNpcInfo":[{"Type":4,"bUnlock":true,"favor01":false,"favor02":true,"favor03":false,"score":0}]})");
    EXPECT_EQ(ToJson(MapSaveData{{{SceneType::Forest, true, false}}}), R"({"listMapInfo":[{"type":17,"IsShow":true,"HasEvent":false}]})");
    EXPECT_EQ(ToJson(InventorySaveData{{{100101, 3}}}), R"({"listItems":[{"ID":100101,"Count":3}]})");
    // The forest starts at level 1, so a default record is not all zeros.
    EXPECT_EQ(ToJson(ForestUpgradeSaveData{}), R"({"Level":1,"EXP":0})");
    EXPECT_EQ(ToJson(CafeSaveData{}),
              R"({"Level":1,"curWood":0,"curSilver":0,"lastVisitor":0,"listLastVisitor":[],"listAvailableCharacter":[]})");
    // No language chosen is written as null, which keeps it apart from an empty text.
    EXPECT_EQ(ToJson(GameOptionSaveData{}), R"({"TargetLanguage":null})");
    EXPECT_EQ(ToJson(GameOptionSaveData{"JP"}), R"({"TargetLanguage":"JP"})");
    // Text is escaped, never cut.
    EXPECT_EQ(ToJson(QuestSaveData{0, {}, {{1, "a\"b\\c\n", ""}}, {}}),
              R"({"FocusQuestID":0,"ClearedQuestID":[],"listQuestInfo":[{"QuestID":1,"ProgressValue":"a\"b\\c\n","EventValue":""}],"listSpecialEvent":[]})");
}

TEST(SaveRecords, TextIsEscapedAndAlwaysReadsBack) {
    QuestSaveData q;
    // The NUL is added as a char because a literal passed as a C string would end there. The
    // literals around "bad" are split because b, a and d are hex digits and would be taken into
    // the escape before them. The broken bytes are three single ones and a three-byte surrogate,
    // which UTF-8 does not allow, so six replacement characters are expected.
    q.listQuestInfo = {{1, std::string("tab\t nul") + '\0' + "\x01 \u00e9 \u2603 \U0001F600 /", "@\xff\xc0\xaf" "bad" "\xed\xa0\x80"}};
    std::string text = ToJson(q);
    // The same text a general JSON writer gives for the same document.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
    QuestSaveData back;
    ASSERT_EQ(FromJson(text, back), RecordReadResult::Read);
    EXPECT_EQ(back.listQuestInfo.at(0).ProgressValue, q.listQuestInfo[0].ProgressValue);
    // Bytes that are not UTF-8 become U+FFFD, one each.
    EXPECT_EQ(back.listQuestInfo[0].EventValue,
              "@\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "bad" "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SaveRecords, EveryRecordRoundTripsExactly) {
    UserSaveData u = FullUser();
    std::string text = ToJson(u);
    // Near this size doubles lie 128 apart, so a path through a double would lose the final 1. The
    // number is searched for as text because the check must not depend on the reader.
    EXPECT_NE(text.find("\"lastConnectTime\":638400000000000001,"), std::string::npos);
    EXPECT_NE(text.find("\"lastRestTime\":9223372036854775807,"), std::string::npos);
    UserSaveData back;
    ASSERT_EQ(FromJson(text, back), RecordReadResult::Read);
    EXPECT_EQ(back.lastConnectTime, 638400000000000001);
    EXPECT_EQ(back.lastRestTime, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ToJson(back), text);
    // The ordered type keeps members as they stand in the text. The plain JSON type sorts them by
    // name, and the two texts would differ.
    EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);

    CafeSaveData c{2, 3, 4, CharacterType::Franky, {CharacterType::Jean, CharacterType::Anne},
                   {CharacterType::Coco, CharacterType::Ruby}};
    CafeSaveData cb;
    ASSERT_EQ(FromJson(ToJson(c), cb), RecordReadResult::Read);
    EXPECT_EQ(ToJson(cb), ToJson(c));

    // The two enumerators are separate actors with separate entries, and each must keep its own
    // flag.
    ActorSaveData a{{{CharacterType::Vezez, false}, {CharacterType::Vezez_Npc, true}}};
    ActorSaveData ab;
    ASSERT_EQ(FromJson(ToJson(a), ab), RecordReadResult::Read);
    EXPECT_EQ(ToJson(ab), ToJson(a));
}

TEST(SaveRecords, ReadsByNameWithDefaultsForMissingMembers) {
    // Any order, unknown members ignored, missing ones at their defaults.
    UserSaveData u;
    u.wood = 99;  // a present member replaces, a missing one is the record's default
    ASSERT_EQ(FromJson(R"({"listUnlockRecipe":[5],"unknown":{"deep":[1,2]},"hunger":80,"lastConnectTime":12})", u),
              RecordReadResult::Read);
    EXPECT_EQ(u.hunger, 80);
    EXPECT_EQ(u.lastConnectTime, 12);
    EXPECT_EQ(u.listUnlockRecipe, std::vector<int>{5});
    // The text has no "wood", so the 99 set beforehand is left standing.
    EXPECT_EQ(u.wood, 99);

    UserSaveData fresh;
    ASSERT_EQ(FromJson(R"({"hunger":80})", fresh), RecordReadResult::Read);
    EXPECT_EQ(fresh.curFoodGrade, FoodGrade::Basic);
    EXPECT_EQ(fresh.lastLetterTime, 0);

    // Numbers that are not members stay numbers; null strings read as no value.
    QuestSaveData q;
    ASSERT_EQ(FromJson(R"({"listQuestInfo":[{"QuestID":12,"ProgressValue":null}],"listSpecialEvent":[999]})", q),
              RecordReadResult::Read);
    ASSERT_EQ(q.listQuestInfo.size(), 1u);
    EXPECT_EQ(q.listQuestInfo[0].ProgressValue, "");
    // Compared as a number because no enumerator has this value; the reader neither drops it nor
    // maps it to another flag.
    EXPECT_EQ(static_cast<int>(q.listSpecialEvent.at(0)), 999);
    // Starts with a language set, to show that null clears the value, where a missing member would
    // have left it.
    GameOptionSaveData o{"KR"};
    ASSERT_EQ(FromJson(R"({"TargetLanguage":null})", o), RecordReadResult::Read);
    EXPECT_FALSE(o.TargetLanguage.has_value());
}

// Each row gives a text, the expected result and what must be left in the record. Members read
// before the damage stay, and so does everything that a bad value does not touch.
TEST(SaveRecords, BadTextKeepsWhatCanBeKept) {
    struct Case {
        const char* name;
        std::string text;
        // Damaged means the text is not one complete JSON object from start to end. Partial means
        // it is, but some value did not fit its member or a member came twice. Read means neither.
        RecordReadResult result;
        int hunger;        // expected hunger (default 150)
        int wood;          // expected wood (default 0)
        std::vector<int> recipes;
        int64_t connect;   // expected lastConnectTime
    };
    // A reader that calls itself for each bracket could run out of stack on this, so the depth
    // must be limited and the text refused.
    const std::string deep(100000, '[');
    // A number counts only once something after it shows where it ends: in "wood":3 cut there, the
    // 3 could be the start of 30, so wood stays 0, and [1,2,3 keeps 1 and 2. Of a member named
    // twice the later value stands, 20 here. Integers must be written as integers, so 1e3 is
    // refused although it equals 1000. 9223372036854775808 is one above the 64-bit limit and is
    // dropped, not clamped.
    const Case cases[] = {
        {"empty", "", RecordReadResult::Damaged, 150, 0, {}, 0},
        {"not json", "hello", RecordReadResult::Damaged, 150, 0, {}, 0},
        {"an array", "[1,2]", RecordReadResult::Damaged, 150, 0, {}, 0},
        {"null", "null", RecordReadResult::Damaged, 150, 0, {}, 0},
        {"a number", "42", RecordReadResult::Damaged, 150, 0, {}, 0},
        {"deep nesting", deep, RecordReadResult::Damaged, 150, 0, {}, 0},
        {"deep member", R"({"hunger":10,"x":)" + deep, RecordReadResult::Damaged, 10, 0, {}, 0},
        {"cut after a member", R"({"hunger":100,"wood":30,)", RecordReadResult::Damaged, 100, 30, {}, 0},
        {"cut in a number", R"({"hunger":100,"wood":3)", RecordReadResult::Damaged, 100, 0, {}, 0},
        {"cut in a key", R"({"hunger":100,"wo)", RecordReadResult::Damaged, 100, 0, {}, 0},
        {"cut in a list", R"({"hunger":100,"listUnlockRecipe":[1,2,3)", RecordReadResult::Damaged, 100, 0, {1, 2}, 0},
        {"garbage after", R"({"hunger":100}xyz)", RecordReadResult::Damaged, 100, 0, {}, 0},
        {"a NUL byte after", std::string(R"({"hunger":100})") + '\0', RecordReadResult::Damaged, 100, 0, {}, 0},
        {"a NUL byte, then more", std::string(R"({"hunger":100})") + '\0' + R"({"wood":9})", RecordReadResult::Damaged,
         100, 0, {}, 0},
        {"a member named twice", R"({"hunger":100,"wood":1,"hunger":20})", RecordReadResult::Partial, 20, 1, {}, 0},
        {"garbage inside", R"({"hunger":100,"wood":@})", RecordReadResult::Damaged, 100, 0, {}, 0},
        {"bad utf-8", "{\"hunger\":100,\"x\":\"\xff\xfe\"}", RecordReadResult::Damaged, 100, 0, {}, 0},
        {"text for a number", R"({"hunger":"lots","wood":5})", RecordReadResult::Partial, 150, 5, {}, 0},
        {"float for an int", R"({"hunger":1e3,"wood":2.5})", RecordReadResult::Partial, 150, 0, {}, 0},
        {"huge int", R"({"hunger":99999999999,"wood":-99999999999})", RecordReadResult::Partial, 150, 0, {}, 0},
        {"beyond 64 bits", R"({"lastConnectTime":9223372036854775808})", RecordReadResult::Partial, 150, 0, {}, 0},
        {"far beyond 64 bits", R"({"lastConnectTime":123456789012345678901234567890})", RecordReadResult::Partial, 150,
         0, {}, 0},
        {"ticks exact", R"({"lastConnectTime":637000000000000001})", RecordReadResult::Read, 150, 0, {}, 637000000000000001},
        {"negative ticks", R"({"lastConnectTime":-5})", RecordReadResult::Read, 150, 0, {}, -5},
        {"bool for an int", R"({"hunger":true})", RecordReadResult::Partial, 150, 0, {}, 0},
        {"odd list elements", R"({"listUnlockRecipe":[1,"x",3,null,4.5,[],{}]})", RecordReadResult::Partial, 150, 0,
         {1, 3}, 0},
        {"object for a list", R"({"listUnlockRecipe":{"a":1}})", RecordReadResult::Partial, 150, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row; values from the row before would otherwise stay wherever a
        // text lacks the member.
        UserSaveData u;
        EXPECT_EQ(FromJson(c.text, u), c.result);
        EXPECT_EQ(u.hunger, c.hunger);
        EXPECT_EQ(u.wood, c.wood);
        EXPECT_EQ(u.listUnlockRecipe, c.recipes);
        EXPECT_EQ(u.lastConnectTime, c.connect);
    }
}

// Lists are repaired entry by entry: an object with one bad member stays with that member at its
// default, while an element that is not an object is left out.
TEST(SaveRecords, BadListEntriesKeepTheirGoodMembers) {
    InventorySaveData inv;
    EXPECT_EQ(FromJson(R"({"listItems":[{"ID":1,"Count":2},{"ID":2,"Count":"x"},5,{"ID":3,"Count":-4}]})", inv),
              RecordReadResult::Partial);
    ASSERT_EQ(inv.listItems.size(), 3u);  // the stray 5 is not an entry
    EXPECT_EQ(inv.listItems[1].ID, 2);
    // The text "x" is no count, so the entry keeps its ID and the default of 0.
    EXPECT_EQ(inv.listItems[1].Count, 0);
    EXPECT_EQ(inv.listItems[2].Count, -4);  // the save manager drops empty stacks

    // An entry cut off midway is dropped; the complete ones before it stay.
    InventorySaveData cut;
    EXPECT_EQ(FromJson(R"({"listItems":[{"ID":1,"Count":2},{"ID":7,"Cou)", cut), RecordReadResult::Damaged);
    // The second entry had a complete ID of 7, but without its closing brace it is not taken.
    ASSERT_EQ(cut.listItems.size(), 1u);
    EXPECT_EQ(cut.listItems[0].ID, 1);

    // A member named twice inside an entry: the record is not read whole.
    InventorySaveData twice;
    EXPECT_EQ(FromJson(R"({"listItems":[{"ID":1,"Count":2,"Count":3}]})", twice), RecordReadResult::Partial);

    GameOptionSaveData o;
    // A value of the wrong type leaves the language unset; the 5 is not turned into text.
    EXPECT_EQ(FromJson(R"({"TargetLanguage":5})", o), RecordReadResult::Partial);
    EXPECT_FALSE(o.TargetLanguage.has_value());
}
