#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "support/Fixtures.h"

namespace {

// The small fixture tables in tests/fixtures/tables/, installed as the table
// set with a save stand-in at forest level 1, nothing cleared.
class TableQueries : public testing::Test {
protected:
    void SetUp() override {
        tabletest::ContentRootScope root(test::FixturePath(""));
        engine::LogCapture log;
        ASSERT_TRUE(scope.tables.LoadAll("tables"));
        ASSERT_TRUE(log.Lines().empty());
        scope.tables.randomRange = [this](int a, int b) {
            randomCalls.emplace_back(a, b);
            return nextRandom;
        };
    }

    TableData& tables() { return scope.tables; }
    tabletest::FakeGameState& state() { return scope.state; }

    int OfferId(CharacterType npc) {
        const NpcQuestRow* row = tables().GetAvailableNpcQuestData(npc);
        return row ? row->ID : 0;
    }
    int TalkText(CharacterType npc) {
        const NpcTalkRow* row = tables().GetNextNpcTalkData(npc);
        return row ? row->TextID : 0;
    }

    tabletest::TableScope scope;
    int nextRandom = 0;
    std::vector<std::pair<int, int>> randomCalls;
};

}  // namespace

TEST_F(TableQueries, TextInTheChosenLanguage) {
    struct Case {
        const char* language;
        int id;
        const char* expected;
    };
    const Case cases[] = {
        {"KR", 1, "감자"},       {"EN", 1, "Potato"},  {"JP", 1, "じゃがいも"}, {"CH", 1, "土豆"},
        {"SP", 1, "Patata"},     {"JP", 2, "당근"},    // not yet translated: the Text column
        {"SP", 2, "당근"},       {"EN", 3, ""},        // English is shown even when empty
        {"jp", 1, "감자"},       {"XX", 1, "감자"},    // exact codes only
        {"KR", 99, ""},          // no such id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.id);
        state().language = c.language;
        EXPECT_EQ(TableData::GetText(c.id), c.expected);
    }
}

TEST_F(TableQueries, TextNeedsTheTablesAndTheSave) {
    TableData::gameState = nullptr;
    EXPECT_EQ(TableData::GetText(1), "");
    TableData::gameState = &state();
    TableData::instance = nullptr;
    EXPECT_EQ(TableData::GetText(1), "");
}

TEST_F(TableQueries, FirstMatchesInTableOrder) {
    // Jose has cards 3 and 4 in that order; card 5 is Coco's, listed first.
    EXPECT_EQ(tables().GetNpcInfoFromCharacterType(CharacterType::Jose)->ID, 3);
    EXPECT_EQ(tables().GetNpcInfoFromCharacterType(CharacterType::Coco)->ID, 5);
    EXPECT_FALSE(tables().GetNpcInfoFromCharacterType(CharacterType::Anne));
    EXPECT_EQ(tables().GetNpcInfoFromItemID(4)->NameID, 32);
    EXPECT_EQ(tables().GetNpcCafeChatFromCharacterType(CharacterType::Jean)->ID, 8);  // 8 before 6
    EXPECT_FALSE(tables().GetNpcCafeChatFromCharacterType(CharacterType::Vezez));
    // By the quest offered, not the row's own id; rows 3 and 10 both offer quest 12.
    EXPECT_EQ(tables().GetNpcQuestDataFromID(7)->ID, 2);
    EXPECT_EQ(tables().GetNpcQuestDataFromID(12)->ID, 3);
    EXPECT_FALSE(tables().GetNpcQuestDataFromID(99));
}

TEST_F(TableQueries, OfferTakesTheLowestPriorityAndTheFirstOfEquals) {
    EXPECT_EQ(OfferId(CharacterType::Jose), 1);  // rows 1 and 2 at 3, row 4 at 1 never plays
    state().playing = {10};                      // row 1's quest runs: not on offer
    EXPECT_EQ(OfferId(CharacterType::Jose), 2);
    EXPECT_EQ(tables().GetPlayingNpcQuestData(CharacterType::Jose)->ID, 1);
    state().cleared = {7};
    EXPECT_EQ(OfferId(CharacterType::Jose), 3);  // priority 5
    state().cleared.insert(5);                   // row 9 (priority 1) needs quest 5
    EXPECT_EQ(OfferId(CharacterType::Jose), 9);
    state().cleared.insert(14);
    state().cleared.insert(12);
    EXPECT_EQ(OfferId(CharacterType::Jose), 0);
}

TEST_F(TableQueries, OfferConditions) {
    // Coco: row 7 (priority 0) needs forest level 3; row 6 (1) the flag;
    // row 5 (2) quests 1 and 2; row 10 (9) nothing.
    EXPECT_EQ(OfferId(CharacterType::Coco), 10);
    state().cleared = {1};
    EXPECT_EQ(OfferId(CharacterType::Coco), 10);
    state().cleared = {1, 2};
    EXPECT_EQ(OfferId(CharacterType::Coco), 5);
    state().flags = {"Quest67_Forest_"};
    EXPECT_EQ(OfferId(CharacterType::Coco), 5);  // the name must match exactly
    state().flags = {"Quest67_Forest"};
    EXPECT_EQ(OfferId(CharacterType::Coco), 6);
    state().forestLevel = 3;
    EXPECT_EQ(OfferId(CharacterType::Coco), 7);
    state().cleared.insert(22);
    EXPECT_EQ(OfferId(CharacterType::Coco), 6);
}

TEST_F(TableQueries, PriorityAtTheLargestIntIsNeverOffered) {
    EXPECT_EQ(OfferId(CharacterType::Jean), 0);
    std::vector<int> listed;
    for (const NpcQuestRow* row : tables().GetAvailableNpcQuestData()) listed.push_back(row->ID);
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3, 8, 10}));  // every townsperson, table order
}

TEST_F(TableQueries, SelectionsNeedTheSave) {
    TableData::gameState = nullptr;
    EXPECT_FALSE(tables().GetAvailableNpcQuestData(CharacterType::Jose));
    EXPECT_TRUE(tables().GetAvailableNpcQuestData().empty());
    EXPECT_FALSE(tables().GetPlayingNpcQuestData(CharacterType::Jose));
    EXPECT_FALSE(tables().GetNextNpcTalkData(CharacterType::Jose));
    EXPECT_TRUE(randomCalls.empty());
    // Lookups by id do not.
    EXPECT_TRUE(tables().GetNpcQuestDataFromID(12));
}

TEST_F(TableQueries, SmallTalkStartsAtRandomThenGoesRound) {
    nextRandom = 1;  // Jose's lines at level 1: 9101, 9102, 9103
    EXPECT_EQ(TalkText(CharacterType::Jose), 9102);
    EXPECT_EQ(TalkText(CharacterType::Jose), 9103);
    EXPECT_EQ(TalkText(CharacterType::Jose), 9101);
    EXPECT_EQ(TalkText(CharacterType::Jose), 9102);
    EXPECT_EQ(randomCalls, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(TableQueries, SmallTalkWithSomeoneElseInBetweenStartsAtRandomAgain) {
    state().cleared = {5};  // Coco's line
    nextRandom = 0;
    EXPECT_EQ(TalkText(CharacterType::Jose), 9101);
    EXPECT_EQ(TalkText(CharacterType::Coco), 9201);
    nextRandom = 2;
    EXPECT_EQ(TalkText(CharacterType::Jose), 9103);
    EXPECT_EQ(randomCalls, (std::vector<std::pair<int, int>>{{0, 3}, {0, 1}, {0, 3}}));
}

TEST_F(TableQueries, SmallTalkWithNoLineLeavesTheRotation) {
    nextRandom = 0;
    EXPECT_EQ(TalkText(CharacterType::Jose), 9101);
    EXPECT_EQ(TalkText(CharacterType::Coco), 0);  // needs quest 5
    EXPECT_EQ(TalkText(CharacterType::Jose), 9102);
    EXPECT_EQ(randomCalls.size(), 1u);
}

TEST_F(TableQueries, SmallTalkWrapsWhenTheLinesShrink) {
    state().forestLevel = 3;  // four lines now
    nextRandom = 3;
    EXPECT_EQ(TalkText(CharacterType::Jose), 9104);
    state().forestLevel = 1;  // back to three: the next index is past the end
    EXPECT_EQ(TalkText(CharacterType::Jose), 9101);
    nextRandom = 7;           // a generator out of range never indexes past the lines
    EXPECT_EQ(TalkText(CharacterType::Jean), 9301);
}

TEST_F(TableQueries, SmallTalkQuestConditions) {
    // Jean: 301 stops once quests 12 and 15 are both cleared; 302 needs quest 12.
    nextRandom = 0;
    EXPECT_EQ(TalkText(CharacterType::Jean), 9301);
    EXPECT_EQ(TalkText(CharacterType::Jean), 9301);  // the only line, again
    state().cleared = {12};
    EXPECT_EQ(TalkText(CharacterType::Jean), 9302);  // index 1 of 301, 302
    EXPECT_EQ(TalkText(CharacterType::Jean), 9301);
    state().cleared = {12, 15};
    EXPECT_EQ(TalkText(CharacterType::Jean), 9302);
    EXPECT_EQ(TalkText(CharacterType::Jean), 9302);
}
