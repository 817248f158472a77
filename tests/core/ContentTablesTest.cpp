// The shipped tables in content/tables/: they load without a fault, and the
// ids they name of one another exist.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"
#include "support/Fixtures.h"

namespace {

// Loads the shipped tables anew for each test, since gtest builds a new fixture object every time.
// SetUp keeps the result and the log lines without judging them; LoadWithoutAFault does that, so a
// bad load does not stop the other tests from running.
class ContentTables : public testing::Test {
protected:
    void SetUp() override {
        // The capture must be in place before LoadAll, or the lines logged while loading would be
        // missed.
        engine::LogCapture log;
        loaded = tables.LoadAll();
        lines = log.Lines();
    }

    bool HasText(int id) const { return tables.GetStringData().Contains(id); }
    bool HasItem(int id) const { return tables.GetItemDataFromID(id) != nullptr; }

    // The arguments of a common story code that name rows or members: a quest,
    // an item, a scene or a character that does not exist is a dead code.
    void ExpectCodeNamesRows(const std::string& code) const {
        const std::vector<std::string> t = engine::Split(code, ";");
        // A code without an argument names no row, so there is nothing to look up.
        if (t.size() < 2) return;
        // "Quest;5" gives 5 here. For codes whose argument is a name, the number is ignored or
        // serves as the alternative form.
        const int number = engine::ParseInt(t[1]);
        if (t[0] == "Quest" || t[0] == "CompleteQuest" || t[0] == "ClearQuest" || t[0] == "QuestClearPopUp") {
            EXPECT_TRUE(tables.GetQuestFromID(number)) << code;
        } else if (t[0] == "Item") {
            EXPECT_TRUE(HasItem(number)) << code;
        } else if (t[0] == "ChangeScene") {
            // The scene must be spelled exactly as its member, because EnumFromName is
            // case-sensitive.
            EXPECT_TRUE(engine::EnumFromName<SceneType>(t[1])) << code;
        } else if (t[0] == "ShowActor" || t[0] == "AddCafeNPC" || t[0] == "RemoveCafeNPC") {
            // These codes take either a character's name or a positive number. The number is
            // accepted without checking that it belongs to a character.
            EXPECT_TRUE(engine::EnumFromName<CharacterType>(t[1]) || number > 0) << code;
        }
    }

    TableData tables;
    bool loaded = false;
    std::vector<std::string> lines;
};

bool IsTownsperson(CharacterType type) {
    // IsEnumMember turns away numbers that name nothing. None, NpcMax and Max are members too, but
    // mark bounds or absence, so they are excluded by hand together with Vezez and Voza.
    return engine::IsEnumMember(type) && type != CharacterType::None && type != CharacterType::Vezez &&
           type != CharacterType::Voza && type != CharacterType::NpcMax && type != CharacterType::Max;
}

// Clear types whose quest the offering townsperson takes back: without an
// offer row nobody ever asks for their completion.
bool IsHandIn(QuestClearType type) {
    // QuestValuesFitTheirClearTypes demands an offer row for the types listed here. A new clear
    // type falls to the default and is not asked for one until it is added to the list.
    switch (type) {
        case QuestClearType::GiveItem:
        case QuestClearType::ForestEnergy:
        case QuestClearType::GiveWood:
        case QuestClearType::GiveEnergy:
        case QuestClearType::TriggerCount:
        case QuestClearType::MultiGiveItem:
        case QuestClearType::DiscoverFavorFood:
        case QuestClearType::BuyEdwardShopItem: return true;
        default: return false;
    }
}

}  // namespace

TEST_F(ContentTables, LoadWithoutAFault) {
    EXPECT_TRUE(loaded);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    // The other tests loop over these tables, and a loop over an empty table passes without
    // checking anything. These lines make sure there are rows to check.
    EXPECT_FALSE(tables.GetQuestInfo().empty());
    EXPECT_FALSE(tables.GetFoodItemData().empty());
    EXPECT_FALSE(tables.GetStoryInfo().empty());
    EXPECT_FALSE(tables.GetNpcQuestData().empty());
    EXPECT_FALSE(tables.GetNpcCardData().empty());
    EXPECT_FALSE(tables.GetNpcCafeChatData().empty());
    EXPECT_FALSE(tables.GetChattingInfo().empty());
    EXPECT_FALSE(tables.GetStoreInfoData().empty());
    EXPECT_FALSE(tables.GetForestUpgradeInfo().empty());
    EXPECT_FALSE(tables.GetRestorantUpgradeInfo().empty());
}

TEST_F(ContentTables, IngredientsAreTheTwelveItems) {
    // The enumeration drives the check, not the table: a member whose item row is missing fails,
    // while an extra ingredient row in the table goes unnoticed.
    for (const engine::EnumEntry& e : engine::EnumEntries<IngredientItemId>()) {
        SCOPED_TRACE(e.name);
        const ItemRow* item = tables.GetItemDataFromID(static_cast<int>(e.value));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Type, ItemType::Ingredient);
        // The two enumerations are joined by member name, so Potato, item 100101, must carry text
        // 1001. The dereference relies on IngredientNameText having a member of the same name.
        EXPECT_EQ(item->Name, static_cast<int>(*engine::EnumFromName<IngredientNameText>(e.name)));
        EXPECT_EQ(item->Prefab, engine::ToLower(e.name));  // the ingredient's icon sprite
        EXPECT_TRUE(HasText(item->Name) && HasText(item->Desc));
    }
}

TEST_F(ContentTables, DishesAreItemsWithKnownIngredients) {
    for (const auto& [id, dish] : tables.GetFoodItemData()) {
        SCOPED_TRACE(id);
        // A dish has no item ID of its own: its key in the food table is also its key in the item
        // table, and both rows must exist.
        const ItemRow* item = tables.GetItemDataFromID(id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Type, ItemType::Food);
        EXPECT_TRUE(engine::IsEnumMember(dish.Grade) && dish.Grade != FoodGrade::None);
        for (IngredientType slot : {dish.Type01, dish.Type02, dish.Type03, dish.Type04})
            EXPECT_TRUE(engine::IsEnumMember(slot) && slot != IngredientType::Max);
        // The loop above accepts None as an unused slot, so the first slot needs its own check.
        // Every dish has at least one ingredient, in a count above zero.
        EXPECT_NE(dish.Type01, IngredientType::None);
        EXPECT_GT(dish.Count01, 0);
    }
    // The dining tutorial hands out these two.
    EXPECT_TRUE(tables.GetFoodItemTable(200602) && tables.GetFoodItemTable(201402));
}

TEST_F(ContentTables, EveryNamedTextExists) {
    for (const auto& [id, quest] : tables.GetQuestInfo()) {
        EXPECT_TRUE(HasText(quest.Name) && HasText(quest.Desc)) << "quest " << id;
        // A ProgressName of zero or less means the quest has no progress text.
        if (quest.ProgressName > 0) {
            EXPECT_TRUE(HasText(quest.ProgressName)) << "quest " << id;
        }
    }
    for (const auto& [id, line] : tables.GetStoryInfo()) EXPECT_TRUE(HasText(line.TextID)) << "story " << id;
    for (const auto& [id, card] : tables.GetNpcCardData()) EXPECT_TRUE(HasText(card.NameID) && HasText(card.Desc)) << id;
    for (const auto& [id, chat] : tables.GetChattingInfo()) EXPECT_TRUE(HasText(chat.TextID)) << "chat " << id;
    for (const auto& [id, cafe] : tables.GetNpcCafeChatData())
        for (int text : {cafe.EnterChat, cafe.Enter, cafe.Answer, cafe.EatSound, cafe.StartChat, cafe.Nothing, cafe.Bad,
                         cafe.Normal, cafe.Good, cafe.Best, cafe.Out, cafe.OutAnswer})
            EXPECT_TRUE(HasText(text)) << "cafe line " << id << " text " << text;
    // Texts named by the game's code; 1 to 3, 25, 29, 31 and 2311 fill in a value.
    for (int text : {1, 2, 3, 21, 23, 24, 25, 28, 29, 31, 38, 40, 45, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65,
                     66, 67, 68, 70, 71, 80, 81, 82, 700, 701, 706, 2303, 2304, 2305, 2306, 2308, 2311, 2312, 2313,
                     2314, 2404, 100005, 100007, 100009, 100101, 100105, 100108, 100201, 100202, 100301, 100302,
                     100303, 100304, 100501, 100502, 100504})
        EXPECT_TRUE(HasText(text)) << "text " << text;
    // All of these IDs are also in the list above, which checks that they exist. Without "{0}" in
    // the text, the value filled in at run time would have nowhere to appear.
    for (int text : {1, 2, 3, 25, 29, 31, 2311})
        EXPECT_NE(tables.GetStringData().Find(text)->Text.find("{0}"), std::string::npos) << "text " << text;
    // Both languages must be filled in for every row, including rows that no table or code names.
    for (const auto& [id, row] : tables.GetStringData()) EXPECT_FALSE(row.Text.empty() || row.English.empty()) << id;
    // The HUD's scene-name banners.
    for (const engine::EnumEntry& e : engine::EnumEntries<SceneType>())
        if (int text = UIGameHUD::SceneNameText(static_cast<SceneType>(e.value)); text > 0) {
            // Scenes without a banner give zero or less and were skipped by the condition above.
            EXPECT_TRUE(HasText(text)) << e.name << " banner " << text;
        }
}

TEST_F(ContentTables, StoriesAndQuestsPointAtRowsThatExist) {
    for (const auto& [id, line] : tables.GetStoryInfo()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(engine::IsEnumMember(line.Type));
        EXPECT_TRUE(engine::IsEnumMember(line.IconType));
        // Zero or less ends the chain of lines, so only a positive ID must lead to another row.
        // The same convention holds for QuestID below and for the story IDs of a quest.
        if (line.NextStoryID > 0) {
            EXPECT_TRUE(tables.GetStoryFromItemID(line.NextStoryID));
        }
        if (line.QuestID > 0) {
            EXPECT_TRUE(tables.GetQuestFromID(line.QuestID));
        }
    }
    for (const auto& [id, quest] : tables.GetQuestInfo()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(engine::IsEnumMember(quest.ClearType) && quest.ClearType != QuestClearType::None);
        EXPECT_TRUE(engine::IsEnumMember(quest.ClearDialog));
        for (int story : {quest.StartStory, quest.PreClearStory, quest.ClearStory})
            if (story > 0) {
                EXPECT_TRUE(tables.GetStoryFromItemID(story)) << story;
            }
        // For this clear type Value is the scene's name, spelled exactly as the member.
        if (quest.ClearType == QuestClearType::MoveLocation) {
            EXPECT_TRUE(engine::EnumFromName<SceneType>(quest.Value));
        }
        if (quest.ClearType == QuestClearType::TalkNpc) {
            bool named = false;
            // The member names are lowered but the quest's value is not, so the table must hold
            // the name in lower case: the member Micheal is matched by "micheal", not by
            // "Micheal".
            for (const engine::EnumEntry& e : engine::EnumEntries<CharacterType>()) named |= engine::ToLower(e.name) == quest.Value;
            EXPECT_TRUE(named) << quest.Value;
        }
        for (const std::string* icon : {&quest.MapIcon, &quest.ClearIcon})
            if (!icon->empty()) {
                // An icon is written as the scene and the sprite with ";" between, as in
                // "ForestMushroom;icon_quest". Only the scene part is checked here.
                EXPECT_TRUE(engine::EnumFromName<SceneType>(engine::Split(*icon, ";")[0])) << *icon;
            }
    }
    // The opening: the last title line starts quest 1, whose clear story leads on.
    EXPECT_EQ(tables.GetStoryFromItemID(100008)->QuestID, 1);
    EXPECT_EQ(tables.GetStoryFromItemID(100008)->StoryTrigger, "Next");
    for (int quest = 1; quest <= 7; ++quest) EXPECT_TRUE(tables.GetQuestFromID(quest)) << quest;
    // Accepting quest 7 only points at the glade: quest 8 must wait for the
    // west woods, whose start of it is what opens the raccoon woods.
    const QuestRow* friends = tables.GetQuestFromID(7);
    const StoryRow* lead = tables.GetStoryFromItemID(friends->StartStory);
    ASSERT_TRUE(lead);
    // A QuestID of 0 means the line starts no quest.
    EXPECT_EQ(lead->QuestID, 0);
    // Quest 7 clears on both meetings: Franky's code, and the one that ends
    // Jean's meeting, the clear story of quest 10.
    EXPECT_EQ(friends->ClearType, QuestClearType::MultyTrigger);
    // A MultyTrigger value holds one code per line. The first is also the whole value of quest 9,
    // so the same code counts for both quests and must be changed in both places.
    EXPECT_EQ(friends->Value, "Quest_9_End\nQuest_10_End");
    EXPECT_EQ(tables.GetQuestFromID(9)->Value, "Quest_9_End");
    const StoryRow* meeting = tables.GetStoryFromItemID(tables.GetQuestFromID(10)->ClearStory);
    // Walks from the first line of the clear story to its last, the one whose code is tested. The
    // guard stops after ten steps, so a chain that loops back on itself fails the check below
    // instead of hanging the test.
    for (int guard = 0; meeting && meeting->NextStoryID > 0 && guard < 10; ++guard)
        meeting = tables.GetStoryFromItemID(meeting->NextStoryID);
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->StoryTrigger, "Quest_10_End");
    const QuestRow* glade = tables.GetQuestFromID(8);
    EXPECT_EQ(glade->ClearType, QuestClearType::GainItem);
    // The form is item ID, then amount: one of item 100109.
    EXPECT_EQ(glade->Value, "100109;1");
    EXPECT_EQ(glade->MapIcon, "ForestMushroom;icon_quest");
}

TEST_F(ContentTables, OffersShopsAndLevelsPointAtRowsThatExist) {
    for (const auto& [id, offer] : tables.GetNpcQuestData()) {
        EXPECT_TRUE(tables.GetQuestFromID(offer.QuestID)) << id;
        if (offer.StoryID > 0) {
            EXPECT_TRUE(tables.GetStoryFromItemID(offer.StoryID)) << id;
        }
        // An empty NeedEvent means that no event has to happen before the offer is made.
        if (!offer.NeedEvent.empty()) {
            EXPECT_TRUE(engine::EnumFromName<SpecialEventType>(offer.NeedEvent)) << id;
        }
    }
    for (const auto& [id, entry] : tables.GetStoreInfoData()) {
        EXPECT_TRUE(tables.GetItemDataFromID(entry.ItemID)) << id;
        EXPECT_TRUE(engine::IsEnumMember(entry.Type) && entry.Type != StoreType::None) << id;
        // Zero or less means the entry waits for no quest.
        if (entry.NeedQuest > 0) {
            EXPECT_TRUE(tables.GetQuestFromID(entry.NeedQuest)) << id;
        }
    }
    for (const auto& [id, card] : tables.GetNpcCardData())
        for (int food : {card.Favor01, card.Favor02, card.Favor03})
            if (food > 0) {
                EXPECT_TRUE(tables.GetFoodItemTable(food)) << "card " << id << " favourite " << food;
            }
    for (int level = 1; level <= 5; ++level) {
        // ASSERT, because the next line dereferences the row. Levels 1 to 5 must all be there
        // without a gap, each with a positive amount of experience.
        ASSERT_TRUE(tables.GetForestUpgradeFromItemID(level)) << level;
        EXPECT_GT(tables.GetForestUpgradeFromItemID(level)->EXP, 0);
    }
}

TEST_F(ContentTables, QuestValuesFitTheirClearTypes) {
    for (const auto& [id, quest] : tables.GetQuestInfo()) {
        SCOPED_TRACE(testing::Message() << "quest " << id << " value \"" << quest.Value << "\"");
        const std::vector<std::string> t = engine::Split(quest.Value, ";");
        // Gives 0 both for a part that is missing and for one that is not a number, so a check for
        // more than 0 covers those cases as well. For "100109;1", count(0) is 100109, count(1) is
        // 1 and count(2) is 0.
        auto count = [&](size_t i) {
            bool ok = false;
            const int n = i < t.size() ? engine::ParseInt(t[i], &ok) : 0;
            return ok ? n : 0;
        };
        switch (quest.ClearType) {
            case QuestClearType::GainItem:
            case QuestClearType::GiveItem:
                // The wrong number of parts ends the whole test here, so quests after this one go
                // unchecked until the value is corrected.
                ASSERT_EQ(t.size(), 2u);
                EXPECT_TRUE(HasItem(count(0)));
                EXPECT_GT(count(1), 0);
                break;
            case QuestClearType::EatFood:
                ASSERT_EQ(t.size(), 2u);
                EXPECT_TRUE(count(0) == 0 || tables.GetFoodItemTable(count(0)));  // 0: any dish
                EXPECT_GT(count(1), 0);
                break;
            case QuestClearType::MultiGainItem:
            case QuestClearType::MultiGiveItem:
                // A plain list of item IDs, with no amounts between them.
                for (const std::string& item : t) EXPECT_TRUE(HasItem(engine::ParseInt(item))) << item;
                break;
            case QuestClearType::BuyEdwardShopItem: {
                // Having an item row is not enough: Edward's own shop must list the item, or the
                // quest could not be finished by buying it there.
                bool sold = false;
                for (const auto& [entry, row] : tables.GetStoreInfoData())
                    sold |= row.Type == StoreType::Edward && row.ItemID == count(0);
                EXPECT_TRUE(sold);
                break;
            }
            case QuestClearType::GainBigIngredient: {
                ASSERT_GE(t.size(), 2u);
                bool named = false;
                // Both sides are lowered before they are compared, so the case of the ingredient's
                // name in the table does not matter here.
                for (IngredientType big : {IngredientType::Potato, IngredientType::Carrot, IngredientType::Bean,
                                           IngredientType::Seafood})
                    named |= engine::ToLower(engine::EnumName(big)) == engine::ToLower(t[0]);
                EXPECT_TRUE(named);  // only these four have big catches
                EXPECT_GT(count(1), 0);
                // The third part is optional. A positive number passes as it is; anything else
                // must be the exact name of a character.
                if (t.size() >= 3 && count(2) <= 0) {
                    EXPECT_TRUE(engine::EnumFromName<CharacterType>(t[2])) << "the taker " << t[2];
                }
                break;
            }
            case QuestClearType::CookingFoodGrade:
                // Grade first, then how many. The extra test for more than 0 rejects the 0 that
                // count gives for a missing or unreadable grade, even if 0 is a member of
                // FoodGrade.
                EXPECT_TRUE(engine::IsEnumMember(static_cast<FoodGrade>(count(0))) && count(0) > 0);
                EXPECT_GT(count(1), 0);
                break;
            case QuestClearType::ServingFoodGrade:
                // The order is the reverse of CookingFoodGrade: how many comes first, then the
                // grade. "5;3" reads as 5 at grade 3, Excellent.
                EXPECT_GT(count(0), 0);
                EXPECT_TRUE(t.size() >= 2 && engine::IsEnumMember(static_cast<ServiceGrade>(count(1))));
                break;
            case QuestClearType::StoryTrigger:
                // The tracker hears a code's first ";"-token only.
                EXPECT_FALSE(quest.Value.empty());
                EXPECT_EQ(quest.Value.find(';'), std::string::npos);
                break;
            case QuestClearType::MultyTrigger:
                // Each line is one code and obeys the same rule as a StoryTrigger value. Quest 7
                // splits into Quest_9_End and Quest_10_End.
                for (const std::string& line : engine::Split(quest.Value, "\n")) {
                    EXPECT_FALSE(line.empty());
                    EXPECT_EQ(line.find(';'), std::string::npos) << line;
                }
                break;
            // Listed so that they do not reach the default, which demands a single number. The
            // values of MoveLocation and TalkNpc are checked in
            // StoriesAndQuestsPointAtRowsThatExist.
            case QuestClearType::MoveLocation:
            case QuestClearType::TalkNpc:
            case QuestClearType::GiveIngredient:
            case QuestClearType::GainIngredient: break;
            // Any clear type without a case of its own lands here, so a new type whose value is
            // not one positive number needs its own case.
            default: EXPECT_GT(count(0), 0); EXPECT_EQ(t.size(), 1u);  // a whole-value count
        }
        if (IsHandIn(quest.ClearType)) {
            // The offer is looked up with the quest's ID.
            const NpcQuestRow* offer = tables.GetNpcQuestDataFromID(id);
            EXPECT_TRUE(offer && IsTownsperson(offer->Type)) << "a hand-in quest needs the townsperson who takes it";
        }
        EXPECT_FALSE(quest.Icon.empty());
        ExpectCodeNamesRows(quest.StartTrigger);
        ExpectCodeNamesRows(quest.StoryTrigger);
    }
    // A story line can hold several codes, one per line of text, whereas the two trigger fields of
    // a quest are each checked as one code.
    for (const auto& [id, line] : tables.GetStoryInfo())
        for (const std::string& code : engine::Split(line.StoryTrigger, "\n")) {
            SCOPED_TRACE(testing::Message() << "story " << id);
            ExpectCodeNamesRows(code);
        }
}

TEST_F(ContentTables, OffersComeFromTownspeopleAndCanAllBeReached) {
    std::map<int, std::vector<int>> needs;  // offered quest -> quests it waits for
    for (const auto& [id, offer] : tables.GetNpcQuestData()) {
        SCOPED_TRACE(testing::Message() << "offer " << id);
        EXPECT_TRUE(IsTownsperson(offer.Type));
        for (const std::string& need : engine::Split(offer.NeedQuest, ";")) {
            bool ok = false;
            const int quest = engine::ParseInt(need, &ok);
            // Parts that are not numbers are skipped, which also covers an offer that waits for
            // nothing.
            if (!ok) continue;
            EXPECT_TRUE(tables.GetQuestFromID(quest)) << need;
            // Appended, not assigned, so if several rows offer the same quest their needs are
            // gathered in one list.
            needs[offer.QuestID].push_back(quest);
        }
        if (!offer.MapIcon.empty()) {
            EXPECT_TRUE(engine::EnumFromName<SceneType>(engine::Split(offer.MapIcon, ";")[0])) << offer.MapIcon;
        }
        // Accepting plays the story in place of starting the quest, so one of its lines must start it.
        if (offer.StoryID > 0) {
            bool starts = false;
            std::set<int> seen;
            // Stops at the end of the chain, or at the first line already visited, so a chain that
            // loops cannot keep the test running. Which line starts the quest does not matter, as
            // long as one does.
            for (const StoryRow* line = tables.GetStoryFromItemID(offer.StoryID); line && seen.insert(line->ID).second;
                 line = tables.GetStoryFromItemID(line->NextStoryID))
                starts |= line->QuestID == offer.QuestID;
            EXPECT_TRUE(starts) << "story " << offer.StoryID << " never starts quest " << offer.QuestID;
        }
    }
    // An offer that waits, through other offers, for its own quest is never made.
    for (const auto& [quest, first] : needs) {
        // Follows the needs of the needs from each offered quest. If quest A waits for B and B for
        // A, the walk from A takes B, adds A, and fails on meeting A again.
        std::set<int> seen;
        std::vector<int> open = first;
        while (!open.empty()) {
            const int next = open.back();
            open.pop_back();
            ASSERT_NE(next, quest) << "offer of quest " << quest << " waits for itself";
            // Comes after the comparison with the starting quest. Without it, a circle among other
            // quests that does not include this one would be walked forever.
            if (!seen.insert(next).second) continue;
            // A quest with no entry in needs waits for nothing, so that branch ends here.
            if (auto it = needs.find(next); it != needs.end()) open.insert(open.end(), it->second.begin(), it->second.end());
        }
    }
}

TEST_F(ContentTables, EveryCafeVisitorHasACardAndLines) {
    // Anyone from Coco to Zoredo may be let into the cafe by the story.
    for (int value = static_cast<int>(CharacterType::Coco); value <= static_cast<int>(CharacterType::Zoredo); ++value) {
        const auto type = static_cast<CharacterType>(value);
        SCOPED_TRACE(engine::EnumName(type));
        // The new-card popup looks the card up by the character's value.
        const NPCCardRow* card = tables.GetNpcInfoFromItemID(value);
        // ASSERT, since the card is dereferenced next; the chat row below is treated the same way.
        ASSERT_TRUE(card);
        EXPECT_EQ(card->Type, type);
        const NPCCafeChatRow* chat = tables.GetNpcCafeChatFromCharacterType(type);
        ASSERT_TRUE(chat);
        // While Daisy and Franky mind the cafe the order and the reply are the next texts.
        EXPECT_TRUE(HasText(chat->Enter + 1) && HasText(chat->Answer + 1));
    }
    for (const auto& [id, card] : tables.GetNpcCardData()) {
        SCOPED_TRACE(testing::Message() << "card " << id);
        // The lookup by character value above works only while each card's ID equals the number of
        // its character.
        EXPECT_EQ(id, static_cast<int>(card.Type));
        for (int item : {card.Reward02, card.Reward03, card.FavorReward})
            if (item > 0) {
                EXPECT_TRUE(HasItem(item)) << item;
            }
    }
}

TEST_F(ContentTables, ItemsAndTextsNamedByTheGameExist) {
    // Items the mini-games, the cafe and the store hand out or look for.
    for (int item : {300701, 300801, 301201, 201501, 200603, 400101, 400102, 400103, 400104, 400105, 400106, 400107})
        EXPECT_TRUE(HasItem(item)) << item;
    // The seven IDs are consecutive, and each must be of type Furniture, not just present.
    for (int furniture = 400101; furniture <= 400107; ++furniture)
        EXPECT_EQ(tables.GetItemDataFromID(furniture)->Type, ItemType::Furniture) << furniture;
    EXPECT_TRUE(tables.GetFoodItemTable(200603) && tables.GetFoodItemTable(201501));  // cooked and eaten
    // Screens, captions and scripts; 4, 5 and 50 fill in a value.
    for (int text : {4, 5, 32, 34, 50, 51, 52, 2101, 2102, 2103, 2104, 2111, 2112, 2113, 2114, 2201, 2202, 2203,
                     2301, 2302, 2309, 2315, 2502, 2503, 2504, 2505, 2508, 2510, 2563, 2564, 600001, 600002, 600003,
                     600004, 600005, 600006, 116310, 117810})
        EXPECT_TRUE(HasText(text)) << "text " << text;
    for (int text : {4, 5, 50})
        EXPECT_NE(tables.GetStringData().Find(text)->Text.find("{0}"), std::string::npos) << "text " << text;
}

TEST_F(ContentTables, TheGameManagerListsEveryTableDocument) {
    const auto text = engine::Content::ReadText("resources/Prefabs/System/KM_GameManager.json");
    ASSERT_TRUE(text);
    const nlohmann::json manager = nlohmann::json::parse(*text);
    std::map<std::string, std::string> listed;  // asset -> kind
    // A prefab holds several components; those without a type read as "" and are passed over.
    for (const auto& component : manager["object"]["components"])
        if (component.value("type", "") == "KM_GameManager")
            for (const auto& entry : component["listJsonData"]) listed[entry["asset"]] = entry["type"];
    std::set<std::string> files;
    for (const std::string& path : engine::Content::List("tables", ".json")) {
        // Cuts the folder and the extension off the path. The 6 is the five characters of ".json"
        // plus one for the slash: "tables/Story_Title.json" has 23 characters and its last slash
        // at 6, so the length is 23 - 6 - 6 = 11, "Story_Title".
        const std::string stem = path.substr(path.find_last_of('/') + 1, path.size() - path.find_last_of('/') - 6);
        // The kind is the part before the first underscore, "Story" for "Story_Title". Without an
        // underscore, find gives npos and the whole stem is the kind.
        const std::string kind = stem.substr(0, stem.find('_'));
        files.insert(path);
        // ASSERT, because operator[] on the next line would add an empty entry for a missing path,
        // and the loop at the end would then see it as listed.
        ASSERT_TRUE(listed.contains(path)) << path << " is not in the game manager's listJsonData";
        EXPECT_EQ(listed[path], kind) << path;
    }
    // The other direction: an entry left behind after its document was removed or renamed fails
    // here.
    for (const auto& [asset, kind] : listed) EXPECT_TRUE(files.contains(asset)) << asset << " does not exist";
}

TEST(ContentTableDocuments, AKindMaySpreadOverSeveralDocuments) {
    // Reads come from the test fixtures instead of the shipped content. This is a plain TEST
    // because the ContentTables fixture would already have loaded the shipped tables in its SetUp.
    tabletest::ContentRootScope root(test::FixturePath(""));
    TableData tables;
    engine::LogCapture log;
    EXPECT_TRUE(tables.LoadAll("tables_split"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(tables.GetStoryFromItemID(100001));  // Story.json
    ASSERT_TRUE(tables.GetStoryFromItemID(200001));  // Story_Title.json
    // The row's link is read from the second document as well, so it is loaded in full and not
    // just registered.
    EXPECT_EQ(tables.GetStoryFromItemID(200001)->NextStoryID, 200002);
}
