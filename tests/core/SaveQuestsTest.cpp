// Quests, flags, characters, NPCs, map, cafe, weather and language.
#include <gtest/gtest.h>

#include <vector>

#include "core/SaveTestSupport.h"

using savetest::SaveTest;

namespace {

// Keeps the order of the save's list, so the comparisons below check position as well as
// membership: a new quest goes to the end.
std::vector<int> Playing(GameSaveData& s) {
    std::vector<int> ids;
    for (const QuestInfo& q : s.GetPlayingQuest()) ids.push_back(q.QuestID);
    return ids;
}

}  // namespace

// At most three quests are in progress. An accepted start appends the quest and takes the focus; a
// refused one changes neither list nor focus. Clearing frees a place and moves the focus to the
// first quest still in the list.
TEST_F(SaveTest, StartClearAndFocus) {
    GameSaveData* s = Boot();
    s->StartQuest(5);
    s->StartQuest(9);
    s->StartQuest(12);
    EXPECT_EQ(s->QuestData.FocusQuestID, 12);
    s->StartQuest(20);  // three in progress already
    EXPECT_EQ(Playing(*s), (std::vector<int>{5, 9, 12}));
    EXPECT_EQ(s->QuestData.FocusQuestID, 12);

    // The focus was on 12, not on 9, yet it moves to 5. Clearing picks the focus again from the
    // front of the list, whichever quest had it.
    s->OnClearQuest(9);
    EXPECT_EQ(s->QuestData.FocusQuestID, 5);
    s->StartQuest(20);
    EXPECT_EQ(Playing(*s), (std::vector<int>{5, 12, 20}));
    EXPECT_EQ(s->QuestData.FocusQuestID, 20);
    EXPECT_EQ(s->GetQuestCount(), 3);
    EXPECT_EQ(s->GetPlayingQuestCount(), 3);

    // Zero and negative IDs are turned away before anything happens: no entry in the cleared list
    // and no new choice of focus, which would have given 5 here instead of 20.
    s->OnClearQuest(0);
    s->OnClearQuest(-4);
    EXPECT_EQ(s->QuestData.ClearedQuestID, std::vector<int>{9});
    EXPECT_EQ(s->QuestData.FocusQuestID, 20);

    // Not in progress: still recorded once, and the focus goes to the first in progress.
    s->OnClearQuest(30);
    s->OnClearQuest(30);
    EXPECT_EQ(s->QuestData.ClearedQuestID, (std::vector<int>{9, 30}));
    EXPECT_EQ(s->QuestData.FocusQuestID, 5);

    // A cleared quest can start again: then it is both.
    s->OnClearQuest(5);
    // Clearing 5 left 12 and 20, so there is room for 9 at the end. The cleared list is no bar to
    // a start.
    s->StartQuest(9);
    EXPECT_TRUE(s->IsClearQuest(9));
    EXPECT_TRUE(s->IsPlayingQuest(9));
    EXPECT_TRUE(s->IsPlayingOrClearQuest(9));
    s->StartQuest(9);  // already in progress
    EXPECT_EQ(Playing(*s), (std::vector<int>{12, 20, 9}));
}

// StartQuest looks the quest up in the tables, so without tables or without a row it must leave
// the save as it was.
TEST_F(SaveTest, StartNeedsTablesAndARow) {
    GameSaveData* s = Boot();
    s->StartQuest(77);  // no row
    // The tables hang on a global pointer. While it is null, starting and the type query must both
    // cope; it is set back below because the last start needs the row of quest 5.
    TableData::instance = nullptr;
    s->StartQuest(5);
    EXPECT_FALSE(s->HasPlayingQuestType(QuestClearType::MoveLocation));
    EXPECT_EQ(s->GetQuestCount(), 0);
    TableData::instance = &tables;
    s->StartQuest(5);
    EXPECT_EQ(s->GetQuestCount(), 1);
    // The type is not stored with the quest but comes from its row, here GainIngredient for quest
    // 5.
    EXPECT_TRUE(s->HasPlayingQuestType(QuestClearType::GainIngredient));
    EXPECT_FALSE(s->HasPlayingQuestType(QuestClearType::MoveLocation));
}

// Whether a quest may be dropped is decided by its row, unless the second argument is true, which
// overrides the row.
TEST_F(SaveTest, CancelFollowsTheRow) {
    GameSaveData* s = Boot();
    s->StartQuest(5);
    s->StartQuest(30);  // may not be dropped
    // A refused cancel leaves the focus alone too, so it stays on 30.
    s->CancelQuest(30, false);
    EXPECT_EQ(Playing(*s), (std::vector<int>{5, 30}));
    EXPECT_EQ(s->QuestData.FocusQuestID, 30);
    s->CancelQuest(30, true);
    EXPECT_EQ(Playing(*s), std::vector<int>{5});
    EXPECT_EQ(s->QuestData.FocusQuestID, 5);

    // A quest without a row (from an older table) is dropped; one not in progress only resets the focus.
    s->QuestData.listQuestInfo.push_back({77, "", ""});
    // StartQuest refuses an ID without a row, so the entry above is pushed into the list by hand.
    // The focus is put on it first, as it could have been in a running game.
    s->ChangeFocusQuest(77);
    s->CancelQuest(77, false);
    EXPECT_EQ(Playing(*s), std::vector<int>{5});
    s->ChangeFocusQuest(123);
    // Neither 123 nor 44 is in progress. Cancelling 44 removes nothing, but the focus must end on
    // 5, the one quest in the list.
    s->CancelQuest(44, false);
    EXPECT_EQ(s->QuestData.FocusQuestID, 5);
    s->CancelQuest(5, false);
    // With the list empty there is no first quest to take over, and the focus becomes 0.
    EXPECT_EQ(s->QuestData.FocusQuestID, 0);

    // The console's removals leave the focus alone.
    s->StartQuest(12);
    s->OnClearQuest(6);
    s->RemovePlayingQuest(12);
    s->RemoveClearedQuest(6);
    // After RemovePlayingQuest the focus can name a quest that is no longer in the list, so code
    // that reads FocusQuestID must not count on finding an entry.
    EXPECT_EQ(s->QuestData.FocusQuestID, 12);
    EXPECT_FALSE(s->IsPlayingOrClearQuest(12));
    EXPECT_FALSE(s->IsClearQuest(6));
}

// Both texts live in the entry of a quest in progress. Without an entry a write is dropped and a
// read gives an empty text or a null pointer.
TEST_F(SaveTest, ProgressAndEventValues) {
    GameSaveData* s = Boot();
    s->StartQuest(12);
    s->SetQuestProgressValue(12, "3");
    s->SetQuestEventValue(12, "@100101@100103");
    s->SetQuestProgressValue(9, "8");  // not in progress: nothing
    EXPECT_EQ(s->GetQuestProgressValue(12), "3");
    EXPECT_EQ(s->GetQuestProgressValue(9), "");
    EXPECT_TRUE(s->HasQuestEventValue(12, "@100103"));
    // The search is for plain text, not for whole marks: "@10010" is found inside "@100101".
    // Callers must pass the complete mark.
    EXPECT_TRUE(s->HasQuestEventValue(12, "@10010"));  // a substring
    EXPECT_FALSE(s->HasQuestEventValue(12, "@100102"));
    // An empty text is contained in every text, so this false can only come from quest 9 having no
    // entry.
    EXPECT_FALSE(s->HasQuestEventValue(9, ""));
    ASSERT_NE(s->GetPlayingQuest(12), nullptr);
    EXPECT_EQ(s->GetPlayingQuest(12)->EventValue, "@100101@100103");
    EXPECT_EQ(s->GetPlayingQuest(9), nullptr);
}

// A list of IDs parted by semicolons counts as cleared when no number in it is an uncleared quest.
// Parts that are not numbers do not count against it, so a list without any number is true.
TEST_F(SaveTest, ClearedQuestLists) {
    GameSaveData* s = Boot();
    s->OnClearQuest(3);
    s->OnClearQuest(7);
    struct Case {
        const char* ids;
        bool cleared;
    };
    // With 3 and 7 cleared, "3;x" passes on 3 alone, "3;8" fails on 8, and "x;y" passes because
    // nothing is left to fail.
    const Case cases[] = {
        {"3;7", true}, {"3;x", true}, {"", true},    {";;", true}, {"3;8", false},
        {"8", false},  {" 7 ", true}, {"3;7;9", false}, {"x;y", true},
    };
    for (const Case& c : cases) EXPECT_EQ(s->IsClearQuest(std::string_view(c.ids)), c.cleared) << c.ids;
}

TEST_F(SaveTest, StoryFlags) {
    GameSaveData* s = Boot();
    s->UnlockSpecialEvent(SpecialEventType::MagicGate_Event);
    s->UnlockSpecialEvent(SpecialEventType::MagicGate_Event);
    s->UnlockSpecialEvent(SpecialEventType::Quest83_Picnic);
    EXPECT_EQ(s->QuestData.listSpecialEvent.size(), 2u);
    EXPECT_TRUE(s->IsClearSpecialEvent(SpecialEventType::Quest83_Picnic));
    EXPECT_TRUE(s->IsClearSpecialEvent(std::string_view("MagicGate_Event")));
    // Names are matched exactly, with upper and lower case apart.
    EXPECT_FALSE(s->IsClearSpecialEvent(std::string_view("magicgate_event")));
    EXPECT_FALSE(s->IsClearSpecialEvent(std::string_view("")));
    // 999 has no name in the enum. An empty query must not match such a nameless flag, so the same
    // question is asked again with it in the list.
    s->QuestData.listSpecialEvent.push_back(static_cast<SpecialEventType>(999));  // from a newer save
    EXPECT_FALSE(s->IsClearSpecialEvent(std::string_view("")));
    s->RemoveSpeicalEvent(SpecialEventType::MagicGate_Event);
    // Removing a flag that was not set does nothing, and the other flags stay.
    s->RemoveSpeicalEvent(SpecialEventType::Quest67_End);
    EXPECT_FALSE(s->IsClearSpecialEvent(SpecialEventType::MagicGate_Event));
    EXPECT_TRUE(s->IsClearSpecialEvent(SpecialEventType::Quest83_Picnic));
}

TEST_F(SaveTest, CharactersNpcsAndMap) {
    GameSaveData* s = Boot();
    s->ShowActor(CharacterType::Jose, false);
    EXPECT_FALSE(s->IsShowActor(CharacterType::Jose));
    EXPECT_TRUE(s->IsShowActor(CharacterType::Coco));
    // An actor without an entry counts as shown. ShowActor only changes an existing entry and does
    // not make one, so hiding Jose has no effect until AddActor has run.
    s->ActorData.listCharacterInfo.clear();
    s->ShowActor(CharacterType::Jose, false);  // no entry: nothing
    EXPECT_TRUE(s->IsShowActor(CharacterType::Jose));
    s->AddActor(CharacterType::Jose);
    s->AddActor(CharacterType::Jose);
    EXPECT_EQ(s->ActorData.listCharacterInfo.size(), 1u);
    EXPECT_TRUE(s->IsDefaultShow(CharacterType::Vezez));

    EXPECT_FALSE(s->IsUnlockNpc(CharacterType::Coco));
    s->SetUnlockNpcInfo(CharacterType::Coco);
    s->SetUnlockNpcInfo(CharacterType::Vezez);  // no NPC entry
    EXPECT_TRUE(s->IsUnlockNpc(CharacterType::Coco));
    EXPECT_FALSE(s->IsUnlockNpc(CharacterType::Vezez));
    // Slots 1 to 3 are the three favours; 0 and 4 are ignored. Jean's three and Zoredo's one make
    // the 4 counted below, while Voza has no entry and adds nothing.
    for (int slot : {1, 2, 3, 0, 4}) s->UnlockNpcFavor(CharacterType::Jean, slot);
    s->UnlockNpcFavor(CharacterType::Zoredo, 2);
    s->UnlockNpcFavor(CharacterType::Voza, 1);
    EXPECT_EQ(s->GetDiscoveredFavorCount(), 4);
    ASSERT_NE(s->GetNpcInfoFromType(CharacterType::Jean), nullptr);
    EXPECT_TRUE(s->GetNpcInfoFromType(CharacterType::Jean)->favor03);
    EXPECT_EQ(s->GetNpcInfoFromType(CharacterType::Voza), nullptr);

    s->UnlockMap(SceneType::Forest);
    s->UnlockMap(SceneType::Home);
    // Unlocking a map again adds no second entry, so the list holds two for three calls.
    s->UnlockMap(SceneType::Forest);
    EXPECT_EQ(s->MapData.listMapInfo.size(), 2u);
    EXPECT_TRUE(s->IsUnlockMap(SceneType::Home));
    EXPECT_FALSE(s->IsUnlockMap(SceneType::Stream));
}

TEST_F(SaveTest, CafeVisitors) {
    GameSaveData* s = Boot();
    s->AddCafeDefaultCharacter();
    // Coco is already among the nine defaults, so only Baron is appended and the list has ten
    // entries.
    s->AddCafeAvailableCharacter(std::vector<CharacterType>{CharacterType::Coco, CharacterType::Baron});
    EXPECT_EQ(s->CafeData.listAvailableCharacter,
              (std::vector<CharacterType>{CharacterType::Coco, CharacterType::Jean, CharacterType::Anne,
                                          CharacterType::Franky, CharacterType::Micheal, CharacterType::Jack,
                                          CharacterType::Edward, CharacterType::Ruby, CharacterType::Chichi,
                                          CharacterType::Baron}));
    // The list of last visitors holds three. The fourth visit pushes out the oldest, Coco, which
    // is why Coco may enter again below while Jean may not.
    for (CharacterType c : {CharacterType::Coco, CharacterType::Jean, CharacterType::Anne, CharacterType::Franky})
        s->OnEnterCafeVisitor(c);
    EXPECT_EQ(s->CafeData.listLastVisitor,
              (std::vector<CharacterType>{CharacterType::Jean, CharacterType::Anne, CharacterType::Franky}));
    EXPECT_EQ(s->GetLastVisitor(), CharacterType::Franky);
    // With true, recent visitors are kept out; with false, only the list of available characters
    // counts.
    EXPECT_TRUE(s->CanEnterCafe(CharacterType::Coco, true));
    EXPECT_FALSE(s->CanEnterCafe(CharacterType::Jean, true));
    EXPECT_TRUE(s->CanEnterCafe(CharacterType::Jean, false));
    EXPECT_FALSE(s->CanEnterCafe(CharacterType::Zoredo, false));
    s->OnEnterCafeVisitor(CharacterType::Franky);  // repeats are allowed
    EXPECT_EQ(s->CafeData.listLastVisitor,
              (std::vector<CharacterType>{CharacterType::Anne, CharacterType::Franky, CharacterType::Franky}));
    s->RemoveCafeAvailableCharacter(CharacterType::Coco);
    EXPECT_FALSE(s->CanEnterCafe(CharacterType::Coco, false));
    // The last visitor is kept apart from the list, so emptying the list does not forget Franky.
    s->ForceResetLastVisitor();
    EXPECT_TRUE(s->CafeData.listLastVisitor.empty());
    EXPECT_EQ(s->GetLastVisitor(), CharacterType::Franky);
}

TEST_F(SaveTest, WeatherAndLanguage) {
    GameSaveData* s = Boot();
    s->ChangeWeather(WeatherType::Rain, true);
    EXPECT_EQ(s->GetCurrentWeather(), WeatherType::Rain);
    s->ChangeWeather(WeatherType::Rain, false);
    EXPECT_EQ(s->GetCurrentWeather(), WeatherType::Rain);
    EXPECT_FALSE(settings->HasPendingWrites());  // weather waits for the next scene change
    // Unlike the weather, a new language is stored by the call itself.
    s->ChangeLanguage("CH");
    EXPECT_EQ(s->GetCurrentLanguage(), "CH");
    EXPECT_EQ(Stored(SaveKeys::GameOption), R"({"TargetLanguage":"CH"})");
}

TEST_F(SaveTest, TableQueriesReadTheSave) {
    GameSaveData* s = Boot();
    // An assertion that ends the test, since the lines below go through this pointer.
    ASSERT_NE(TableData::gameState, nullptr);
    s->OnClearQuest(3);
    s->StartQuest(5);
    s->UnlockSpecialEvent(SpecialEventType::Quest83_Picnic);
    s->ChangeLanguage("EN");
    // The answers follow changes made after boot, so the tables see the live save and not a copy
    // taken at load time.
    EXPECT_TRUE(TableData::gameState->IsClearQuest(3));
    EXPECT_TRUE(TableData::gameState->IsClearQuest(std::string_view("3;x")));
    EXPECT_TRUE(TableData::gameState->IsPlayingQuest(5));
    EXPECT_TRUE(TableData::gameState->IsPlayingOrClearQuest(3));
    EXPECT_TRUE(TableData::gameState->IsClearSpecialEvent("Quest83_Picnic"));
    EXPECT_EQ(TableData::gameState->GetForestLevel(), 1);
    EXPECT_EQ(TableData::gameState->GetCurrentLanguage(), "EN");
    // The end of the save must clear both globals, or the tables would go on asking an object that
    // is gone.
    engine::Destroy(s->object());
    Step();
    EXPECT_EQ(GameSaveData::instance, nullptr);
    EXPECT_EQ(TableData::gameState, nullptr);
}
