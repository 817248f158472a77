/*
 * Feeds gameplay reports to a QuestTrigger and checks what they leave: progress text, marker text,
 * completion requests and HUD refreshes. Reports go straight to the tracker or through the save
 * manager, whose gains and removals are passed on to it. Progress and markers live in the save,
 * while the recorded requests and the last asked quest live in the tracker, so a tracker can be
 * replaced without losing progress. A quest that has asked for completion is still in progress
 * here, which is why later reports can ask again. Tables of cases reset the quest data before each
 * case, so one case's progress does not reach the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "screens/UIGameHUD.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

namespace {

using Request = QuestTrigger::CompleteRequest;
using Requests = std::vector<Request>;

// Counts the quest-line refreshes.
struct HudSpy : UIGameHUD {
    std::vector<bool> refreshes;  // the animate argument of each
    // The overrides record and do not call the base class, so a refresh leaves a count behind and
    // does none of the real HUD's work.
    void RefreshQuest(bool animate) override { refreshes.push_back(animate); }
    int energyRefreshes = 0, woodRefreshes = 0;
    void RefreshForestEnergy() override { ++energyRefreshes; }
    void RefreshWood() override { ++woodRefreshes; }
};

// The quest fixture tables (one quest per clear type, its id the clear type
// times ten, a few variants beside), a booted save manager with an empty save,
// a tracker and a HUD that counts refreshes.
class QuestTracker : public test::EngineTest {
protected:
    // The tables are loaded and published before the save manager and the tracker are created. A
    // fatal failure here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override {
        {
            // The inner block limits the fixture content root and the log capture to the table
            // load. Both have ended by the time the objects below are made.
            tabletest::ContentRootScope root(test::FixturePath(""));
            engine::LogCapture log;
            ASSERT_TRUE(tables.LoadAll("quests"));
            // One logged line is enough to fail the setup, so a fixture row that loads with a
            // complaint shows up here and not as a puzzling result in a later test.
            ASSERT_TRUE(log.Lines().empty());
        }
        TableData::instance = &tables;
        save = Make("LocalDataManager")->AddComponent<GameSaveData>();
        save->Initialize();
        tracker = Make("Quest Trigger")->AddComponent<QuestTrigger>();
        hud = Make("HUD")->AddComponent<HudSpy>();
        // The spy has to be the published HUD instance, since its counters are how the tests see
        // the tracker's refreshes.
        UIGameHUD::instance = hud;
        // The lambda captures the fixture and reads cafeGrade when it is called, so a report can
        // change the grade just before serving. An empty optional plays the part of a missing cafe
        // screen.
        QuestTrigger::cafeServiceGrade = [this] { return cafeGrade; };
    }
    // These statics outlive the fixture. The hook holds a pointer to this fixture and
    // TableData::instance points at its member, so leaving them set would let the next test reach
    // a destroyed object.
    void TearDown() override {
        UIGameHUD::instance = nullptr;
        QuestTrigger::cafeServiceGrade = nullptr;
        TableData::instance = nullptr;
    }

    // The assertion catches an id that did not start, which would otherwise surface as a bad
    // access in ProgressOf. A fatal failure returns from this helper alone; the calling test goes
    // on.
    void Start(std::initializer_list<int> ids) {
        for (int id : ids) {
            save->StartQuest(id);
            ASSERT_TRUE(save->IsPlayingQuest(id)) << id;
        }
    }
    // Reads the save's record without checking it, so the quest must be in progress. The same
    // holds for EventsOf.
    std::string ProgressOf(int id) const { return save->GetPlayingQuest(id)->ProgressValue; }
    std::string EventsOf(int id) const { return save->GetPlayingQuest(id)->EventValue; }
    // Zero stands for "no row", so a failed comparison prints two quest ids and not two addresses.
    int RowId(const QuestRow* row) const { return row ? row->ID : 0; }
    const QuestRow* Row(int id) const { return tables.GetQuestFromID(id); }

    // lastCleared is an output argument that the tracker writes during the call. Tests read it
    // after serving.
    void Serve(bool invited) { tracker->OnCustomerServiceEnd(CharacterType::Jose, invited, lastCleared); }
    // The 1.0 delay passed here matters to StoryTrigger quests, which hand it on in their request.
    // MultyTrigger requests carry delays of their own, 2.1 from a story and 0.5 from a quest
    // clear.
    void Trigger(const char* code, TriggerSource source = TriggerSource::Story) {
        tracker->OnTriggerActivated(code, source, 1.0f);
    }

    // One report and what it must leave: the quest's progress and markers, the
    // completion requests it made and, for cafe reports, the cleared flag.
    struct Report {
        std::string what;
        std::function<void()> report;
        std::string progress;
        // The requests added by this one report, not the sum so far. An empty list asserts that
        // the report asked for nothing.
        Requests asks;
        // The default is checked too: a step that leaves this out asserts that the quest has no
        // markers.
        std::string events = "";
        // Left unset, the cleared flag is not compared, because reports other than cafe services
        // do not write it.
        std::optional<bool> cleared = std::nullopt;
    };
    struct Case {
        int quest;
        std::vector<Report> steps;
    };

    // The tracker of the next scene visit.
    void NextTracker() {
        // The step lets the destruction take effect, and the assertion confirms that the instance
        // pointer is clear before a new tracker is made. The save is untouched, so quests and
        // their progress carry over to the new tracker.
        engine::Destroy(tracker->object());
        Step();
        ASSERT_EQ(QuestTrigger::instance, nullptr);
        tracker = Make("Quest Trigger")->AddComponent<QuestTrigger>();
    }

    // Each case on a fresh quest record and a fresh tracker.
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The quest data is wiped before the quest starts, so the same id may appear in
            // several cases, as 110 does. The fresh tracker also forgets which quest asked last,
            // which matters for types that ask once per scene.
            save->ForceResetQuestData();
            NextTracker();
            Start({c.quest});
            for (const Report& s : c.steps) {
                SCOPED_TRACE(testing::Message() << "quest " << c.quest << ": " << s.what);
                // Marks where this report's requests begin. In the case of quest 30, the carrots
                // see 0 before and 1 after, and the third gain sees 1 before and 2 after, so each
                // step compares just its own single request.
                size_t before = tracker->completeRequests.size();
                s.report();
                EXPECT_EQ(ProgressOf(c.quest), s.progress);
                EXPECT_EQ(EventsOf(c.quest), s.events);
                const auto& all = tracker->completeRequests;
                EXPECT_EQ(Requests(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), s.asks);
                // Tests whether an expectation is present, not its value, so an expected false is
                // compared as well.
                if (s.cleared) {
                    EXPECT_EQ(lastCleared, *s.cleared);
                }
            }
        }
    }

    // Owned by the fixture, so each test loads its own copy. TableData::instance points at it
    // between SetUp and TearDown.
    TableData tables;
    GameSaveData* save = nullptr;
    QuestTrigger* tracker = nullptr;
    HudSpy* hud = nullptr;
    std::optional<ServiceGrade> cafeGrade;  // none: no cafe screen
    bool lastCleared = false;
};

// Builds an expected request for comparison; it asks the tracker for nothing.
Request Ask(int quest, float delay, bool forced = false) { return {quest, delay, forced}; }

}  // namespace

// Readable requests in failure messages.
void PrintTo(const QuestTrigger::CompleteRequest& r, std::ostream* os) {
    *os << "{" << r.questId << ", " << r.delay << "s" << (r.forced ? ", forced" : "") << "}";
}

// An empty progress text counts as zero and sums stop at the target: 3 potatoes and 4 carrots make
// 7 but store "5", and 15 plus 15 wood store "20". Reaching the target does not silence quests 30
// and 160, while quest 20 stays quiet after its first request.
TEST_F(QuestTracker, GainsUpToTheirTarget) {
    Run({
        {30,  // GainItem 0;5: any item counts
         {{"3 potatoes", [&] { save->AddItem(100101, 3); }, "3", {}},
          {"4 carrots", [&] { save->AddItem(100102, 4); }, "5", {Ask(30, 2)}},
          {"any gain asks again", [&] { save->AddItem(100103, 1); }, "5", {Ask(30, 2)}}}},
        {31,  // GainItem 100101;5
         {{"another item", [&] { save->AddItem(100102, 9); }, "", {}},
          {"an item not in the item table", [&] { save->AddItem(999, 9); }, "", {}},
          {"5 potatoes", [&] { save->AddItem(100101, 5); }, "5", {Ask(31, 2)}}}},
        {150,  // GainSilver 50: the amount asked counts, not what fitted under the cap
         {{"30", [&] { save->OnAddSilverCoin(30); }, "30", {}},
          {"190, capped in the save", [&] { save->OnAddSilverCoin(190); }, "50", {Ask(150, 2)}}}},
        {160,  // GainWood 20
         {{"15", [&] { save->OnAddWood(15); }, "15", {}},
          {"15", [&] { save->OnAddWood(15); }, "20", {Ask(160, 2)}},
          {"0 asks again", [&] { save->OnAddWood(0); }, "20", {Ask(160, 2)}}}},
        {20,  // GainIngredient 2;3: asks once per scene
         {{"potatoes", [&] { tracker->OnAddIngredient(IngredientType::Potato, 5); }, "", {}},
          {"2 carrots", [&] { tracker->OnAddIngredient(IngredientType::Carrot, 2); }, "2", {}},
          {"2 carrots", [&] { tracker->OnAddIngredient(IngredientType::Carrot, 2); }, "3", {Ask(20, 2)}},
          {"not again", [&] { tracker->OnAddIngredient(IngredientType::Carrot, 1); }, "3", {}}}},
    });
}

// The types differ in what happens past the target, so expected values cannot be copied from one
// to another. EatFood goes on to "3" with a target of 2 and GainRecipe to "4" with a target of 3,
// while both cooking types hold at theirs. Apart from that, these quests ask again on each
// matching report once the target is reached.
TEST_F(QuestTracker, CountedEvents) {
    Run({
        {50,  // EatFood 0;2: any dish, counting on past the target
         {{"a dish", [&] { tracker->OnEatFood(200001); }, "1", {}},
          {"another", [&] { tracker->OnEatFood(200002); }, "2", {Ask(50, 2)}},
          {"a third", [&] { tracker->OnEatFood(200001); }, "3", {Ask(50, 2)}}}},
        {51,  // EatFood 200001;1
         {{"another dish", [&] { tracker->OnEatFood(200002); }, "", {}},
          {"that dish", [&] { tracker->OnEatFood(200001); }, "1", {Ask(51, 2)}}}},
        {130,  // FindFavorFood 2
         {{"first", [&] { tracker->OnCustomerFindFavor(); }, "1", {}},
          {"second", [&] { tracker->OnCustomerFindFavor(); }, "2", {Ask(130, 2)}}}},
        {170,  // GainRecipe 3: a refused request is asked again at the next recipe
         {{"1", [&] { tracker->OnFoundNewRecipe(); }, "1", {}},
          {"2", [&] { tracker->OnFoundNewRecipe(); }, "2", {}},
          {"3", [&] { tracker->OnFoundNewRecipe(); }, "3", {Ask(170, 2)}},
          {"4", [&] { tracker->OnFoundNewRecipe(); }, "4", {Ask(170, 2)}}}},
        {180,  // CookingFood 2, capped
         {{"not in the dish table", [&] { tracker->OnCookingFood(100101); }, "", {}},
          {"Basic", [&] { tracker->OnCookingFood(200001); }, "1", {}},
          {"Expert", [&] { tracker->OnCookingFood(200002); }, "2", {Ask(180, 2)}},
          {"Master", [&] { tracker->OnCookingFood(200003); }, "2", {Ask(180, 2)}}}},
        {260,  // CookingFoodGrade 2;3: Expert and better
         {{"Basic", [&] { tracker->OnCookingFood(200001); }, "", {}},
          {"Expert", [&] { tracker->OnCookingFood(200002); }, "1", {}},
          {"Master", [&] { tracker->OnCookingFood(200003); }, "2", {}},
          {"Expert", [&] { tracker->OnCookingFood(200002); }, "3", {Ask(260, 2)}},
          {"Master", [&] { tracker->OnCookingFood(200003); }, "3", {Ask(260, 2)}}}},
    });
}

TEST_F(QuestTracker, CafeServices) {
    auto gradeThenServe = [&](std::optional<ServiceGrade> g) {
        // The grade is captured by value because the outer lambda's parameter is gone by the time
        // the report runs. It is stored into cafeGrade at that moment, not while the table is
        // being built.
        return [&, g] {
            cafeGrade = g;
            Serve(false);
        };
    };
    // lastCleared keeps its value between cases. Quest 120 ends with true and the first walk-in of
    // quest 230 expects false, so the tracker has to write the flag even when a service advances
    // nothing.
    Run({
        {120,  // WaitCustomer 3: no delay, and the report says cleared
         {{"1", [&] { Serve(false); }, "1", {}, "", false},
          {"2", [&] { Serve(true); }, "2", {}, "", false},
          {"3", [&] { Serve(false); }, "3", {Ask(120, 0)}, "", true}}},
        {230,  // InviteCustomer 2: invited customers only
         {{"walk-in", [&] { Serve(false); }, "", {}, "", false},
          {"invited", [&] { Serve(true); }, "1", {}, "", false},
          {"invited", [&] { Serve(true); }, "2", {Ask(230, 0)}, "", true}}},
        {270,  // ServingFoodGrade 2;2: Good and better, only with the cafe screen
         {{"no cafe screen", gradeThenServe(std::nullopt), "", {}, "", false},
          {"Normal", gradeThenServe(ServiceGrade::Normal), "", {}, "", false},
          {"Good", gradeThenServe(ServiceGrade::Good), "1", {}, "", false},
          {"Excellent", gradeThenServe(ServiceGrade::Excellent), "2", {Ask(270, 0)}, "", true}}},
    });
}

TEST_F(QuestTracker, StoryCodesAndScenes) {
    // For quest 110, "Quest_35_1" counts because it lies inside the line "Quest_35_10", and two
    // hits reach the two lines of the quest, whichever lines they matched. An empty text lies
    // inside every string, so the empty code needs a rule of its own to count nowhere. Quest 40
    // compares whole codes and rejects both the longer and the shorter one.
    Run({
        {40,  // StoryTrigger "Quest_35_1": exact code, the reporter's delay, forced
         {{"a longer code", [&] { Trigger("Quest_35_10"); }, "", {}},
          {"a shorter code", [&] { Trigger("Quest_35"); }, "", {}},
          {"the code", [&] { tracker->OnTriggerActivated("Quest_35_1", TriggerSource::Story, 1.0f); }, "",
           {Ask(40, 1.0f, true)}},
          {"with another delay", [&] { tracker->OnTriggerActivated("Quest_35_1", TriggerSource::QuestClear, 0.25f); },
           "", {Ask(40, 0.25f, true)}}}},
        {110,  // MultyTrigger "Quest_35_10\nMeetChichi": a substring test, repeats count
         {{"unrelated", [&] { Trigger("MeetJose"); }, "", {}},
          {"a code inside a line", [&] { Trigger("Quest_35_1"); }, "1", {}},
          {"again, from a quest clear", [&] { Trigger("Quest_35_1", TriggerSource::QuestClear); }, "2",
           {Ask(110, 0.5f, true)}},
          {"a third from a story", [&] { Trigger("MeetChichi"); }, "3", {Ask(110, 2.1f, true)}},
          {"an empty code counts nowhere", [&] { Trigger(""); }, "3", {}}}},
        {110,
         {{"one line's code", [&] { Trigger("MeetChichi"); }, "1", {}},
          {"the same code again completes", [&] { Trigger("MeetChichi"); }, "2", {Ask(110, 2.1f, true)}}}},
        {110,  // a progress text that is not a number stops the count
         {{"garbled progress", [&] {
               // An empty progress counts from zero, as the first steps above show, but a text
               // that cannot be read as a number is left as it stands and no request is made.
               save->SetQuestProgressValue(110, "two");
               Trigger("MeetChichi");
           }, "two", {}}}},
        {10,  // MoveLocation "Forest": the entered scene's name, exactly
         {{"ForestEast", [&] { tracker->OnChangeScene(SceneType::ForestEast); }, "", {}},
          {"Forest", [&] { tracker->OnChangeScene(SceneType::Forest); }, "", {Ask(10, 2)}}}},
    });
}

TEST_F(QuestTracker, ItemSetsAndTheirMarkers) {
    // Progress is the number of different items found, not the number gained: 2 potatoes give "1"
    // and one marker. The gain that fills the set makes two equal requests, and a later gain makes
    // one, even for an item outside the set. Changing how the tracker asks will show up in these
    // exact lists.
    Run({
        {210,  // MultiGainItem 100101;100102
         {{"2 potatoes count once", [&] { save->AddItem(100101, 2); }, "1", {}, "@100101"},
          {"a potato again", [&] { save->AddItem(100101, 1); }, "1", {}, "@100101"},
          {"a carrot completes, asked twice", [&] { save->AddItem(100102, 1); }, "2", {Ask(210, 2), Ask(210, 2)},
           "@100101@100102"},
          {"any later gain asks again", [&] { save->AddItem(300001, 1); }, "2", {Ask(210, 2)}, "@100101@100102"}}},
        {210,  // markers are found by substring, as the data writes them
         {{"a marker inside a longer one", [&] {
               // "@1001011" contains "@100101", so the potato is taken as already collected: no
               // marker is added, the progress stays empty and nothing is asked.
               tracker->AddQuestEventValue(210, "@1001011");
               save->AddItem(100101, 1);
           }, "", {}, "@1001011"}}},
    });
}

// A marker is appended when the stored text does not yet contain it. "@For" is dropped because
// "@Forest" covers it, and "@Garden" goes on the end, so the text keeps the order of arrival.
TEST_F(QuestTracker, AddQuestEventValueAppendsOnce) {
    Start({210});
    tracker->AddQuestEventValue(210, "@Forest");
    tracker->AddQuestEventValue(210, "@Forest");
    tracker->AddQuestEventValue(210, "@For");  // already inside "@Forest"
    tracker->AddQuestEventValue(210, "@Garden");
    tracker->AddQuestEventValue(30, "@Forest");  // not in progress
    EXPECT_EQ(EventsOf(210), "@Forest@Garden");
    // Adding a marker to a quest that is not running must not start it or create a record for it.
    EXPECT_FALSE(save->GetPlayingQuest(30));
}

// The two quests share a count capped at 3 but finish differently. Quest 200 asks at the third
// catch and is quiet at the fourth; quest 201 makes no request at all, because its third field
// names a character who has to take it.
TEST_F(QuestTracker, BigCatches) {
    Run({
        {200,  // GainBigIngredient Carrot;3;1: asks once in a scene
         {{"a potato", [&] { tracker->OnGainBigIngredient(IngredientType::Potato); }, "", {}},
          {"1", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "1", {}},
          {"2", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "2", {}},
          {"3", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "3", {Ask(200, 2)}},
          {"4 does not ask again", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "3", {}}}},
        {201,  // carrot;3;Chichi: the name's case does not matter, and the quest waits for Chichi
         {{"1", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "1", {}},
          {"2", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "2", {}},
          {"3", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "3", {}},
          {"4", [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, "3", {}}}},
    });
    // These checks rely on quest 201 being the last case in the table: Run leaves it in progress
    // at "3". A case added after it would reset the save and break them.
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Chichi)), 201);
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Jose)), 0);
}

TEST_F(QuestTracker, ABigCatchAsksAgainInTheNextScene) {
    Start({200});
    // The target is 3, so the third catch asks and records 200 in prevClearQuestID. The fourth
    // finds that id and stays silent, leaving one request.
    for (int i = 0; i < 4; ++i) tracker->OnGainBigIngredient(IngredientType::Carrot);
    EXPECT_EQ(tracker->completeRequests, Requests{Ask(200, 2)});
    EXPECT_EQ(tracker->prevClearQuestID, 200);

    // The stored progress is still "3" after the swap, but the new tracker's prevClearQuestID is
    // 0, so a single further catch is enough to ask again.
    NextTracker();
    EXPECT_EQ(tracker->prevClearQuestID, 0);
    tracker->OnGainBigIngredient(IngredientType::Carrot);
    EXPECT_EQ(tracker->completeRequests, Requests{Ask(200, 2)});
}

TEST_F(QuestTracker, QuestsAreServedInListOrder) {
    // 30 (any item), 31 (potatoes) and 210 (a set short of the potato) all ask on one potato.
    struct Case {
        std::vector<int> order;
        Requests expected;
    };
    const Case cases[] = {
        {{30, 31, 210}, {Ask(30, 2), Ask(31, 2), Ask(210, 2), Ask(210, 2)}},
        {{210, 31, 30}, {Ask(210, 2), Ask(210, 2), Ask(31, 2), Ask(30, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.order[0]);
        save->ForceResetQuestData();
        // This loop keeps one tracker for both orders, so the requests of the first have to be
        // cleared by hand.
        tracker->completeRequests.clear();
        for (int id : c.order) save->StartQuest(id);
        // Each quest is left one potato short: 30 and 31 stand at 4 of 5, and 210 already holds
        // the carrot's marker with a count of 1 of 2.
        save->SetQuestProgressValue(30, "4");
        save->SetQuestProgressValue(31, "4");
        save->SetQuestProgressValue(210, "1");
        save->SetQuestEventValue(210, "@100102");
        // A quest without a row is passed over.
        save->GetPlayingQuest().insert(save->GetPlayingQuest().begin(), QuestInfo{12345, "", ""});
        // One potato now completes the three quests in the same report, and 210 contributes its
        // usual pair of requests. The entry without a row stands first in the list, so a tracker
        // that stopped there instead of moving on would leave no requests at all.
        save->AddItem(100101, 1);
        EXPECT_EQ(tracker->completeRequests, c.expected);
        EXPECT_EQ(ProgressOf(12345), "");
    }
}

TEST_F(QuestTracker, QuestLineRefreshes) {
    struct Case {
        const char* what;
        std::vector<int> quests;
        std::function<void()> report;
        // An exact count, so a report that refreshes twice fails as surely as one that does not
        // refresh.
        size_t refreshes;
    };
    // A refresh is due not just when progress advances. Quests that ask for something to be handed
    // over refresh when the holdings change, with no progress stored, and eating refreshes even
    // with no quest running. Removal is narrower than gain: a MultiGiveItem quest refreshes when
    // an item is added but not when one is removed.
    const Case cases[] = {
        {"item: a gain advanced", {30}, [&] { save->AddItem(100101, 1); }, 1},
        {"item: another item", {31}, [&] { save->AddItem(100102, 1); }, 0},
        {"item: a marker added", {210}, [&] { save->AddItem(100101, 1); }, 1},
        {"item: a GiveItem quest", {80}, [&] { save->AddItem(300001, 1); }, 1},
        {"item: a MultiGiveItem quest", {250}, [&] { save->AddItem(300001, 1); }, 1},
        {"item: a BuyEdwardShopItem quest", {290}, [&] { save->AddItem(100101, 1); }, 1},
        {"item: a set already full", {210}, [&] {
             // The setters run inside the report, after the counter was cleared, so the expected 0
             // covers them as well as the gain.
             save->SetQuestEventValue(210, "@100101@100102");
             save->SetQuestProgressValue(210, "2");
             save->AddItem(100101, 1);
         }, 0},
        {"removal: a GiveItem quest", {80}, [&] { save->RemoveItem(100101, 1); }, 1},
        {"removal: a MultiGiveItem quest", {250}, [&] { save->RemoveItem(100101, 1); }, 0},
        {"wood: advanced", {160}, [&] { save->OnAddWood(1); }, 1},
        {"wood: a GiveWood quest", {190}, [&] { save->OnAddWood(1); }, 1},
        {"wood: neither", {150}, [&] { save->OnAddWood(1); }, 0},
        {"silver: advanced", {150}, [&] { save->OnAddSilverCoin(1); }, 1},
        {"silver: none", {160}, [&] { save->OnAddSilverCoin(1); }, 0},
        {"eating: always", {}, [&] { tracker->OnEatFood(200001); }, 1},
        {"cooking: advanced", {180}, [&] { tracker->OnCookingFood(200001); }, 1},
        {"cooking: grade too low", {260}, [&] { tracker->OnCookingFood(200001); }, 0},
        {"recipe: advanced", {170}, [&] { tracker->OnFoundNewRecipe(); }, 1},
        {"recipe: none", {180}, [&] { tracker->OnFoundNewRecipe(); }, 0},
        {"favour: advanced", {130}, [&] { tracker->OnCustomerFindFavor(); }, 1},
        {"favour: none", {120}, [&] { tracker->OnCustomerFindFavor(); }, 0},
        {"big catch: advanced", {200}, [&] { tracker->OnGainBigIngredient(IngredientType::Carrot); }, 1},
        {"big catch: another", {200}, [&] { tracker->OnGainBigIngredient(IngredientType::Bean); }, 0},
        {"service: advanced", {120}, [&] { Serve(false); }, 1},
        {"service: not invited", {230}, [&] { Serve(false); }, 0},
        {"ingredient: advanced", {20}, [&] { tracker->OnAddIngredient(IngredientType::Carrot, 1); }, 1},
        {"ingredient: a GiveIngredient quest", {70}, [&] { tracker->OnAddIngredient(IngredientType::Carrot, 1); }, 1},
        {"ingredient: none", {30}, [&] { tracker->OnAddIngredient(IngredientType::Carrot, 1); }, 0},
        {"ingredient removed: GainIngredient", {20}, [&] { tracker->OnRemoveIngredient(IngredientType::Egg, 1); }, 1},
        {"ingredient removed: GiveIngredient", {70}, [&] { tracker->OnRemoveIngredient(IngredientType::Egg, 1); }, 1},
        {"ingredient removed: none", {30}, [&] { tracker->OnRemoveIngredient(IngredientType::Egg, 1); }, 0},
        {"code: each MultyTrigger step", {110}, [&] {
             Trigger("MeetChichi");
             Trigger("MeetChichi");
         }, 2},
        {"code: StoryTrigger", {40}, [&] { Trigger("Quest_35_1"); }, 0},
        {"scene: never", {10}, [&] { tracker->OnChangeScene(SceneType::Forest); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save->ForceResetQuestData();
        for (int id : c.quests) save->StartQuest(id);
        // Cleared after the quests have started, so that refreshes from the setup do not count.
        hud->refreshes.clear();
        c.report();
        EXPECT_EQ(hud->refreshes.size(), c.refreshes);
        for (bool animate : hud->refreshes) EXPECT_FALSE(animate);
    }
}

TEST_F(QuestTracker, HandInChecksAndHandIns) {
    // Each case sets the holdings, checks the quest, hands it in and reads what is left.
    using Setup = std::function<void()>;
    using Left = std::function<int()>;
    // Item holdings are not reset between cases, so the helper first removes up to 1000 and then
    // adds the wanted number. With n at 0 it leaves none.
    auto items = [&](int id, int n) {
        return [&, id, n] {
            save->RemoveItem(id, 1000);
            if (n > 0) save->AddItem(id, n);
        };
    };
    // Energy and wood are written straight into the save's data, which replaces what the previous
    // case left and sends the tracker no report.
    auto energy = [&](int n) { return [&, n] { save->UserData.forestEnergy = n; }; };
    auto wood = [&](int n) { return [&, n] { save->UserData.wood = n; }; };
    auto progress = [&](int quest, const char* p) { return [&, quest, p] { save->SetQuestProgressValue(quest, p); }; };
    Left itemCount = [&] { return save->GetItemCount(100101); };
    Left energyLeft = [&] { return save->GetForestEnergy(); };
    Left woodLeft = [&] { return save->GetWoodCount(); };
    Left nothing = [] { return 0; };
    struct Case {
        const char* what;
        int quest;
        Setup setup;
        bool clear;
        Left left;
        int expectedLeft;
    };
    // The hand-in does not depend on the check: with 2 of 3 potatoes or 99 of 100 energy it takes
    // what is there and stops at zero. With enough it takes exactly the amount, so 150 energy
    // leaves 50 and 14 wood leaves 4. A BuyEdwardShopItem quest checks for its item but does not
    // take it.
    const Case cases[] = {
        {"items short", 80, items(100101, 2), false, itemCount, 0},
        {"items exactly", 80, items(100101, 3), true, itemCount, 0},
        {"items enough", 80, items(100101, 5), true, itemCount, 2},
        {"energy short", 100, energy(99), false, energyLeft, 0},
        {"energy exactly", 100, energy(100), true, energyLeft, 0},
        {"energy enough", 100, energy(150), true, energyLeft, 50},
        {"wood short", 190, wood(8), false, woodLeft, 0},
        {"wood exactly", 190, wood(10), true, woodLeft, 0},
        {"wood enough", 190, wood(14), true, woodLeft, 4},
        {"give energy short", 220, energy(49), false, energyLeft, 0},
        {"give energy enough", 220, energy(51), true, energyLeft, 1},
        {"trigger count short", 240, progress(240, "2"), false, nothing, 0},
        {"trigger count reached", 240, progress(240, "3"), true, nothing, 0},
        {"big catch short", 201, progress(201, "2"), false, nothing, 0},
        {"big catch reached", 201, progress(201, "3"), true, nothing, 0},
        {"edward's item missing", 290, items(300001, 0), false, nothing, 0},
        {"edward's item kept", 290, items(300001, 1), true, [&] { return save->GetItemCount(300001); }, 1},
        {"set of one", 251, items(100103, 1), true, [&] { return save->GetItemCount(100103); }, 0},
        {"set with one missing", 250, [&] {
             // The set needs a potato and a carrot. With 2 potatoes and no carrot the quest is not
             // clear, yet the hand-in still takes one potato, leaving 1.
             items(100101, 2)();
             items(100102, 0)();
         }, false, itemCount, 1},
        {"set complete", 250, [&] {
             // The reading packs two counts into one number, potatoes in the tens and carrots in
             // the units. One of each is taken from 2 and 1, leaving 1 and 0, which reads as 10.
             items(100101, 2)();
             items(100102, 1)();
         }, true, [&] { return itemCount() * 10 + save->GetItemCount(100102); }, 10},
        {"favourites short", 280, [&] { save->UnlockNpcFavor(CharacterType::Coco, 1); }, false, nothing, 0},
        {"favourites found", 280, [&] {
             save->UnlockNpcFavor(CharacterType::Coco, 1);
             save->UnlockNpcFavor(CharacterType::Jean, 3);
         }, true, nothing, 0},
        {"no check for a gain", 30, progress(30, "5"), false, nothing, 0},
        {"no check for a talk", 90, [] {}, false, nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save->ForceResetQuestData();
        // Unlocked favourites are kept in the NPC data, not the quest data. Without this reset the
        // count for quest 280 would depend on which cases ran earlier.
        save->ForceResetNpcInfoData();
        Start({c.quest});
        c.setup();
        // The check has to come before the hand-in, which takes away the very holdings it looks
        // at.
        EXPECT_EQ(tracker->IsQuestClear(Row(c.quest)), c.clear);
        tracker->OnRemoveQuestItem(c.quest);
        EXPECT_EQ(c.left(), c.expectedLeft);
    }
    // A missing row is answered with false, so the result of a failed table lookup can be passed
    // straight in.
    EXPECT_FALSE(tracker->IsQuestClear(nullptr));
}

TEST_F(QuestTracker, EnergyAndWoodHandInsRefreshTheirCounters) {
    Start({100, 190, 220});  // ForestEnergy, GiveWood, GiveEnergy
    tracker->OnRemoveQuestItem(100);
    tracker->OnRemoveQuestItem(220);
    EXPECT_EQ(hud->energyRefreshes, 2);
    // Read before the wood hand-in, so it shows that the two energy hand-ins leave the wood
    // counter alone.
    EXPECT_EQ(hud->woodRefreshes, 0);
    tracker->OnRemoveQuestItem(190);
    EXPECT_EQ(hud->woodRefreshes, 1);
}

TEST_F(QuestTracker, WhoTakesWhichQuest) {
    Start({80, 90, 201});  // Jose's GiveItem, TalkNpc "chichi", a big catch waiting for Chichi
    save->AddItem(100101, 2);
    // Quest 80 needs 3 potatoes and the save has 2, so Jose has nothing to take yet.
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Jose)), 0) << "short of items";
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Chichi)), 90) << "the talk comes first in the list";
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Coco)), 0);
    // Chichi can take quest 90, yet the list is empty: a TalkNpc quest has no clear check of its
    // own and is offered through its character alone.
    EXPECT_TRUE(tracker->GetClearQuest().empty());

    save->AddItem(100101, 1);
    save->SetQuestProgressValue(201, "3");
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Jose)), 80);
    std::vector<const QuestRow*> clear = tracker->GetClearQuest();
    // Fatal on purpose, since the next lines index the vector.
    ASSERT_EQ(clear.size(), 2u);
    EXPECT_EQ(clear[0]->ID, 80);
    EXPECT_EQ(clear[1]->ID, 201);

    save->RemovePlayingQuest(90);
    // With the talk gone, the search goes on to quest 201, which stands at its target of 3.
    EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Chichi)), 201);
    for (const char* p : {"4", "0", "", "3x"}) {  // waits only at exactly its target
        save->SetQuestProgressValue(201, p);
        EXPECT_EQ(RowId(tracker->GetActorClearQuest(CharacterType::Chichi)), 0) << p;
    }
}

TEST_F(QuestTracker, NothingWithoutTheSaveOrTheTables) {
    Start({30, 110, 50});
    // Each pass takes away one of the two singletons and leaves the other, so a guard for just one
    // of them does not satisfy the test.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "no save manager" : "no tables");
        GameSaveData* keptSave = GameSaveData::instance;
        if (pass == 0) GameSaveData::instance = nullptr;
        if (pass == 1) TableData::instance = nullptr;
        // The reports go directly to the tracker, so they arrive whether or not the save manager
        // is published.
        tracker->OnAddItem(100101, 5);
        tracker->OnRemoveItem(100101, 5);
        tracker->OnAddSilver(5);
        tracker->OnAddWood(5);
        tracker->OnEatFood(200001);
        tracker->OnCookingFood(200001);
        tracker->OnFoundNewRecipe();
        // Set to true beforehand, so the check after serving proves that the tracker writes false
        // even when it can do nothing else.
        lastCleared = true;
        Serve(true);
        EXPECT_FALSE(lastCleared);
        tracker->OnCustomerFindFavor();
        tracker->OnGainBigIngredient(IngredientType::Carrot);
        tracker->OnChangeScene(SceneType::Forest);
        Trigger("MeetChichi");
        tracker->OnAddIngredient(IngredientType::Carrot, 1);
        tracker->OnRemoveIngredient(IngredientType::Carrot, 1);
        tracker->OnRemoveQuestItem(30);
        EXPECT_TRUE(tracker->GetClearQuest().empty());
        EXPECT_FALSE(tracker->GetActorClearQuest(CharacterType::Chichi));
        // Both pointers are put back at the end of each pass, so the second pass starts with a
        // published save and loses the tables alone. The checks in between are non-fatal, so a
        // failure does not skip this.
        GameSaveData::instance = keptSave;
        TableData::instance = &tables;
    }
    EXPECT_TRUE(tracker->completeRequests.empty());
    EXPECT_TRUE(hud->refreshes.empty());
    // The save object itself existed throughout, as only its published pointer was cleared, so its
    // records can be read to show that no report got through.
    EXPECT_EQ(ProgressOf(30), "");
    EXPECT_EQ(ProgressOf(110), "");
}

// 2147483647 is the largest 32-bit signed value. One more favour leaves the text as it is, where a
// plain increment would overflow.
TEST_F(QuestTracker, LargeCountsDoNotWrapTheProgress) {
    Start({130});
    save->SetQuestProgressValue(130, "2147483647");
    tracker->OnCustomerFindFavor();
    EXPECT_EQ(ProgressOf(130), "2147483647");
}

TEST_F(QuestTracker, TheSceneTemplateMakesTheTracker) {
    // The fixture's tracker has to go first so that the instance found later can be the
    // template's. After the step the tracker member no longer points at a live object, so the rest
    // of the test uses fromTemplate.
    engine::Destroy(tracker->object());
    Step();
    ASSERT_EQ(QuestTrigger::instance, nullptr);
    engine::LogCapture log;
    engine::Object* made = engine::Instantiate("Prefabs/System/QuestTrigger");
    ASSERT_TRUE(made);
    // A template that loads with a logged complaint fails here even if the component was created.
    EXPECT_TRUE(log.Lines().empty());
    auto* fromTemplate = made->GetComponent<QuestTrigger>();
    ASSERT_TRUE(fromTemplate);
    EXPECT_EQ(QuestTrigger::instance, fromTemplate);
    EXPECT_EQ(fromTemplate->completingQuestID, 0);
    EXPECT_EQ(fromTemplate->prevClearQuestID, 0);

    // The save manager's reports reach the scene's tracker.
    Start({31});
    // Goes through the save manager on purpose: the request arrives if the save reports to the new
    // instance and not to the destroyed one.
    save->AddItem(100101, 5);
    EXPECT_EQ(fromTemplate->completeRequests, Requests{Ask(31, 2)});

    // The instance pointer must be clear after destruction, or the next scene's reports would go
    // to a tracker that no longer exists.
    engine::Destroy(made);
    Step();
    EXPECT_EQ(QuestTrigger::instance, nullptr);
}
