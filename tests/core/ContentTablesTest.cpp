// The shipped tables in content/tables/: they load without a fault, and the
// ids they name of one another exist.
#include <gtest/gtest.h>

#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "engine/store/Text.h"
#include "screens/UIGameHUD.h"

namespace {

class ContentTables : public testing::Test {
protected:
    void SetUp() override {
        engine::LogCapture log;
        loaded = tables.LoadAll();
        lines = log.Lines();
    }

    bool HasText(int id) const { return tables.GetStringData().Contains(id); }

    TableData tables;
    bool loaded = false;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(ContentTables, LoadWithoutAFault) {
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(lines.empty()) << lines.front();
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
    for (const engine::EnumEntry& e : engine::EnumEntries<IngredientItemId>()) {
        SCOPED_TRACE(e.name);
        const ItemRow* item = tables.GetItemDataFromID(static_cast<int>(e.value));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Type, ItemType::Ingredient);
        EXPECT_EQ(item->Name, static_cast<int>(*engine::EnumFromName<IngredientNameText>(e.name)));
        EXPECT_EQ(item->Prefab, engine::ToLower(e.name));  // the ingredient's icon sprite
        EXPECT_TRUE(HasText(item->Name) && HasText(item->Desc));
    }
}

TEST_F(ContentTables, DishesAreItemsWithKnownIngredients) {
    for (const auto& [id, dish] : tables.GetFoodItemData()) {
        SCOPED_TRACE(id);
        const ItemRow* item = tables.GetItemDataFromID(id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Type, ItemType::Food);
        EXPECT_TRUE(engine::IsEnumMember(dish.Grade) && dish.Grade != FoodGrade::None);
        for (IngredientType slot : {dish.Type01, dish.Type02, dish.Type03, dish.Type04})
            EXPECT_TRUE(engine::IsEnumMember(slot) && slot != IngredientType::Max);
        EXPECT_NE(dish.Type01, IngredientType::None);
        EXPECT_GT(dish.Count01, 0);
    }
    // The dining tutorial hands out these two.
    EXPECT_TRUE(tables.GetFoodItemTable(200602) && tables.GetFoodItemTable(201402));
}

TEST_F(ContentTables, EveryNamedTextExists) {
    for (const auto& [id, quest] : tables.GetQuestInfo()) {
        EXPECT_TRUE(HasText(quest.Name) && HasText(quest.Desc)) << "quest " << id;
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
    for (int text : {1, 2, 3, 25, 29, 31, 2311})
        EXPECT_NE(tables.GetStringData().Find(text)->Text.find("{0}"), std::string::npos) << "text " << text;
    for (const auto& [id, row] : tables.GetStringData()) EXPECT_FALSE(row.Text.empty() || row.English.empty()) << id;
    // The HUD's scene-name banners.
    for (const engine::EnumEntry& e : engine::EnumEntries<SceneType>())
        if (int text = UIGameHUD::SceneNameText(static_cast<SceneType>(e.value)); text > 0) {
            EXPECT_TRUE(HasText(text)) << e.name << " banner " << text;
        }
}

TEST_F(ContentTables, StoriesAndQuestsPointAtRowsThatExist) {
    for (const auto& [id, line] : tables.GetStoryInfo()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(engine::IsEnumMember(line.Type));
        EXPECT_TRUE(engine::IsEnumMember(line.IconType));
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
        if (quest.ClearType == QuestClearType::MoveLocation) {
            EXPECT_TRUE(engine::EnumFromName<SceneType>(quest.Value));
        }
        if (quest.ClearType == QuestClearType::TalkNpc) {
            bool named = false;
            for (const engine::EnumEntry& e : engine::EnumEntries<CharacterType>()) named |= engine::ToLower(e.name) == quest.Value;
            EXPECT_TRUE(named) << quest.Value;
        }
        for (const std::string* icon : {&quest.MapIcon, &quest.ClearIcon})
            if (!icon->empty()) {
                EXPECT_TRUE(engine::EnumFromName<SceneType>(engine::Split(*icon, ";")[0])) << *icon;
            }
    }
    // The opening: the last title line starts quest 1, whose clear story leads on.
    EXPECT_EQ(tables.GetStoryFromItemID(100008)->QuestID, 1);
    EXPECT_EQ(tables.GetStoryFromItemID(100008)->StoryTrigger, "Next");
    for (int quest = 1; quest <= 7; ++quest) EXPECT_TRUE(tables.GetQuestFromID(quest)) << quest;
    // Accepting quest 7 leads to quest 8, which a mushroom of the glade clears.
    const StoryRow* lead = tables.GetStoryFromItemID(tables.GetQuestFromID(7)->StartStory);
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->QuestID, 8);
    const QuestRow* glade = tables.GetQuestFromID(8);
    EXPECT_EQ(glade->ClearType, QuestClearType::GainItem);
    EXPECT_EQ(glade->Value, "100109;1");
    EXPECT_EQ(glade->MapIcon, "ForestMushroom;icon_quest");
}

TEST_F(ContentTables, OffersShopsAndLevelsPointAtRowsThatExist) {
    for (const auto& [id, offer] : tables.GetNpcQuestData()) {
        EXPECT_TRUE(tables.GetQuestFromID(offer.QuestID)) << id;
        if (offer.StoryID > 0) {
            EXPECT_TRUE(tables.GetStoryFromItemID(offer.StoryID)) << id;
        }
        if (!offer.NeedEvent.empty()) {
            EXPECT_TRUE(engine::EnumFromName<SpecialEventType>(offer.NeedEvent)) << id;
        }
    }
    for (const auto& [id, entry] : tables.GetStoreInfoData()) {
        EXPECT_TRUE(tables.GetItemDataFromID(entry.ItemID)) << id;
        EXPECT_TRUE(engine::IsEnumMember(entry.Type) && entry.Type != StoreType::None) << id;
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
        ASSERT_TRUE(tables.GetForestUpgradeFromItemID(level)) << level;
        EXPECT_GT(tables.GetForestUpgradeFromItemID(level)->EXP, 0);
    }
}
