// Loading, writing and the write moments of the save manager.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

#include "core/SaveTestSupport.h"
#include "engine/base/Log.h"
#include "support/Fixtures.h"

using savetest::SaveTest;

namespace {

// The records that a scene change and the other full writes store together. The options are
// missing because only a language change or a first start writes them.
const std::string_view kAllButOptions[] = {SaveKeys::User,      SaveKeys::Quest,         SaveKeys::Actor,
                                           SaveKeys::NpcInfo,   SaveKeys::Map,           SaveKeys::Inventory,
                                           SaveKeys::ForestUpgrade, SaveKeys::Cafe};
// Used where nothing at all may have reached the file, so the options are included.
const std::string_view kAllKeys[] = {SaveKeys::User,      SaveKeys::Quest,         SaveKeys::Actor,
                                     SaveKeys::NpcInfo,   SaveKeys::Map,           SaveKeys::Inventory,
                                     SaveKeys::ForestUpgrade, SaveKeys::Cafe,      SaveKeys::GameOption};

}  // namespace

// A first start stores only what it had to build: the language, the actors and the NPCs. The other
// records are at their defaults and stay out of the store until a write moment.
TEST_F(SaveTest, FirstStartWritesOnlyTheBuiltRecords) {
    // Must be set before Boot, which picks the language while loading.
    savetest::EnvScope lang("LC_ALL", "ja_JP.UTF-8");
    GameSaveData* save = Boot();
    EXPECT_EQ(GameSaveData::instance, save);
    EXPECT_EQ(save->GetCurrentLanguage(), "JP");
    EXPECT_EQ(Stored(SaveKeys::GameOption), R"({"TargetLanguage":"JP"})");
    EXPECT_EQ(nlohmann::json::parse(Stored(SaveKeys::Actor))["listCharacterInfo"].size(), 24u);
    auto npcs = nlohmann::json::parse(Stored(SaveKeys::NpcInfo))["listNpcInfo"];
    ASSERT_EQ(npcs.size(), 18u);
    EXPECT_EQ(npcs.front()["Type"], 4);
    // The NPCs run from type 4 to type 21 with both ends counted, which gives the 18 entries.
    EXPECT_EQ(npcs.back()["Type"], 21);
    for (std::string_view key : {SaveKeys::User, SaveKeys::Quest, SaveKeys::Map, SaveKeys::Inventory,
                                 SaveKeys::ForestUpgrade, SaveKeys::Cafe})
        EXPECT_FALSE(settings->HasKey(key)) << key;
    EXPECT_FALSE(settings->HasPendingWrites());
}

// Two kinds of system names must work: locale codes such as ja_JP.UTF-8 and English language names
// such as Japanese. Whatever is not recognised, the empty text included, becomes EN.
TEST_F(SaveTest, LanguageFromTheSystem) {
    struct Case {
        const char* system;
        const char* code;
    };
    // The last two rows guard against comparing only the first letters: "jab" starts with "ja" and
    // "est_EE" with "es", yet neither is Japanese or Spanish.
    const Case cases[] = {
        {"zh_CN.UTF-8", "CH"}, {"zh_TW", "CH"},  {"zh", "CH"},           {"ChineseSimplified", "CH"},
        {"ChineseTraditional", "CH"}, {"Chinese", "CH"}, {"ja_JP.UTF-8", "JP"}, {"Japanese", "JP"},
        {"ko_KR.UTF-8", "KR"}, {"Korean", "KR"}, {"es_MX", "SP"},        {"Spanish", "SP"},
        {"en_US.UTF-8", "EN"}, {"fr_FR", "EN"},  {"C", "EN"},            {"", "EN"},
        {"jab", "EN"},         {"est_EE", "EN"},  // a code is the whole first part
    };
    for (const Case& c : cases) EXPECT_EQ(GameSaveData::LanguageCodeFor(c.system), c.code) << c.system;
}

TEST_F(SaveTest, NewGameRecordsMatchTheirStoredForm) {
    GameSaveData* save = Boot();
    // Moves the clock away from the boot time, so the stored connect time must be that of the
    // write and not of the start.
    clock.AdvanceSeconds(90);
    save->OnChangeScene(SceneType::None, SceneType::Title_Start);  // the title start of a new game

    std::string user = test::ReadFixture("saves/new_game_user.json");
    // Stops here if the fixture could not be read; the replacement below would throw when it does
    // not find its mark.
    ASSERT_FALSE(user.empty());
    // The connect time changes from run to run, so the fixture has a T in its place. The three
    // characters ":T," are swapped for the current ticks between the same colon and comma.
    user.replace(user.find(":T,"), 3, ":" + std::to_string(clock.ticks) + ",");
    EXPECT_EQ(Stored(SaveKeys::User), user);
    EXPECT_EQ(Stored(SaveKeys::Actor), test::ReadFixture("saves/new_game_actor.json"));
    EXPECT_EQ(Stored(SaveKeys::Quest), R"({"FocusQuestID":0,"ClearedQuestID":[],"listQuestInfo":[],"listSpecialEvent":[]})");
}

TEST_F(SaveTest, SceneChangeWritesEverythingButTheOptions) {
    GameSaveData* save = Boot();
    // Set directly instead of through ChangeLanguage, so nothing stores it. The last check would
    // find SP if the scene change wrote the options too.
    save->GameOptionData.TargetLanguage = "SP";  // in memory only
    save->UnlockMap(SceneType::Home);
    clock.AdvanceSeconds(600);
    save->OnChangeScene(SceneType::Home, SceneType::CrossRoad);

    auto user = nlohmann::json::parse(Stored(SaveKeys::User));
    // 15 is CrossRoad, the scene being entered, and 3 is Home, the one being left.
    EXPECT_EQ(user["lastPlayedScene"], 15);
    EXPECT_EQ(user["lastPrevPlayedScene"], 3);
    // The connect time is taken from the clock at the write, 600 seconds after boot.
    EXPECT_EQ(user["lastConnectTime"].get<int64_t>(), clock.ticks);
    for (std::string_view key : kAllButOptions) EXPECT_TRUE(settings->HasKey(key)) << key;
    EXPECT_EQ(Stored(SaveKeys::Map), R"({"listMapInfo":[{"type":3,"IsShow":true,"HasEvent":false}]})");
    EXPECT_NE(Stored(SaveKeys::GameOption), R"({"TargetLanguage":"SP"})");
}

// Runs each full write twice: once with a commit that fails, to see that nothing got through, and
// once normally, to see that everything did. A batch split in two could leave a save where one
// record knows of a change and another does not.
TEST_F(SaveTest, EachWriteMomentIsOneTransaction) {
    struct Case {
        const char* name;
        void (*write)(GameSaveData&);
    };
    const Case cases[] = {
        {"scene change", [](GameSaveData& s) { s.OnChangeScene(SceneType::Home, SceneType::Room); }},
        {"advert payout", [](GameSaveData& s) { s.OnBuyCashShop(); }},
        {"background", [](GameSaveData& s) { s.OnApplicationPause(true); }},
        {"quit", [](GameSaveData& s) { s.OnApplicationQuit(); }},
        {"full reset", [](GameSaveData& s) { s.ForceResetAllSaveData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savetest::TempDir dir;
        auto store = engine::SettingsStore::OpenFile(dir.File("settings.db"), nullptr);
        auto reader = engine::SettingsStore::OpenFile(dir.File("settings.db"), nullptr);  // sees only what was committed
        ASSERT_TRUE(store && reader);
        // The manager reads and writes through the current store, so this row's store must be in
        // place before the manager is made.
        engine::Settings::SetCurrent(store.get());
        GameSaveData* save = MakeSave();

        // A commit that fails stores nothing of the batch, so it went in one transaction.
        engine::LogCapture log;
        // Only one save fails. If the write used two commits, the second would succeed and the
        // reader would see some of the keys.
        store->FailNextSaveForTest();
        c.write(*save);
        for (std::string_view key : kAllKeys) EXPECT_FALSE(reader->HasKey(key)) << key;
        // Also empties the waiting batch, so the second half of the test starts with nothing
        // pending.
        ASSERT_TRUE(store->Save());  // the kept batch lands on retry

        store->DeleteAll();
        ASSERT_TRUE(store->Save());
        // The records are the same as before, but their rows were deleted, so they must be written
        // again. Skipping unchanged records has to go by what the store holds now.
        c.write(*save);
        EXPECT_FALSE(store->HasPendingWrites());
        for (std::string_view key : kAllButOptions) EXPECT_TRUE(reader->HasKey(key)) << key;
        EXPECT_FALSE(reader->HasKey(SaveKeys::GameOption));
        // The fixture's store goes back before the manager is destroyed, because the manager
        // writes at its end. It must also happen before this row's store goes out of scope, or the
        // current pointer would be left dangling.
        engine::Settings::SetCurrent(settings.get());
        engine::Destroy(save->object());
        Step();
    }
}

// Taking the items and clearing the quest are two changes in memory. The payout must store both,
// or a player could lose the items without the quest, or keep both.
TEST_F(SaveTest, AdvertPayoutKeepsHandInAndQuestTogether) {
    GameSaveData* save = Boot();
    save->AddItem(100102, 3);
    save->StartQuest(9);
    // Puts the state before the hand-in into the store: three items and quest 9 in progress.
    // Without the later write, this is what a reload would bring back.
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    // The hand-in is taken and the quest cleared, then an advert pays out.
    save->RemoveItem(100102, 3);
    save->OnClearQuest(9);
    save->OnAddSilverCoin(20);
    save->OnBuyCashShop();

    // A second manager on the same store sees only what was written, as the next run of the game
    // would.
    GameSaveData* reopened = MakeSave();
    reopened->LoadSaveData();
    EXPECT_EQ(reopened->GetItemCount(100102), 0);
    EXPECT_TRUE(reopened->IsClearQuest(9));
    EXPECT_FALSE(reopened->IsPlayingQuest(9));
    EXPECT_EQ(reopened->GetSilverCount(), 20);
}

TEST_F(SaveTest, QuitAndBackgroundKeepProgressButNotTheScenes) {
    GameSaveData* save = Boot();
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    save->OnAddWood(12);
    save->OnApplicationPause(false);  // coming back writes nothing
    // The 12 pieces of wood are in memory only; coming back to the foreground is no write moment.
    EXPECT_EQ(nlohmann::json::parse(Stored(SaveKeys::User))["wood"], 0);
    save->OnApplicationPause(true);
    EXPECT_EQ(nlohmann::json::parse(Stored(SaveKeys::User))["wood"], 12);
    save->OnAddWood(3);
    save->OnApplicationQuit();

    GameSaveData* next = MakeSave();  // the next run
    next->LoadSaveData();
    // 12 from the background write and 3 from the quit.
    EXPECT_EQ(next->GetWoodCount(), 15);
    // Going to the background and quitting store progress but leave the pair of scenes as the last
    // scene change set it, Home to Room, so the next run can tell where the player was.
    EXPECT_EQ(next->UserData.lastPlayedScene, SceneType::Room);
    EXPECT_EQ(next->UserData.lastPrevPlayedScene, SceneType::Home);

    // The end of the run writes too, even when no quit was announced.
    save->OnAddWood(4);
    // The first manager still has its 15 in memory, so with 4 more its end writes 19 over the
    // stored record.
    engine::Destroy(save->object());
    Step();
    EXPECT_EQ(nlohmann::json::parse(Stored(SaveKeys::User))["wood"], 19);
}

TEST_F(SaveTest, OtherWriteMomentsWriteTheirRecordAlone) {
    GameSaveData* save = Boot();
    // Removes what the start wrote, so any key found below was put there by the calls of this
    // test.
    settings->DeleteAll();
    ASSERT_TRUE(settings->Save());
    save->ChangeLanguage("KR");
    EXPECT_EQ(Stored(SaveKeys::GameOption), R"({"TargetLanguage":"KR"})");
    // Levels end at 5, so 9 is cut down to 5, and the experience starts at 0.
    save->ForceForestLevel(9);
    EXPECT_EQ(Stored(SaveKeys::ForestUpgrade), R"({"Level":5,"EXP":0})");
    save->OnAddForestEnergy(40);
    save->ForceResetForestEnergy();
    // The reset stores the user record itself; no scene change is needed.
    EXPECT_EQ(nlohmann::json::parse(Stored(SaveKeys::User))["forestEnergy"], 0);
    save->SaveUserItemInfo();
    EXPECT_TRUE(settings->HasKey(SaveKeys::Inventory));
    save->ForceResetActorData();
    save->ForceResetQuestData();
    // Only the quest record must be there. Resetting the actors leaves the NPCs, map and cafe
    // unwritten, so none of these calls falls back on a full write.
    for (std::string_view key : {SaveKeys::Quest, SaveKeys::NpcInfo, SaveKeys::Map, SaveKeys::Cafe})
        EXPECT_EQ(settings->HasKey(key), key == SaveKeys::Quest) << key;
    EXPECT_FALSE(settings->HasPendingWrites());
}

// Changes a value in several records first, so the reset has something to undo in each of them.
// The language is a setting of the player and not progress, so it survives in memory and in the
// store.
TEST_F(SaveTest, FullResetKeepsTheLanguage) {
    GameSaveData* save = Boot();
    save->ChangeLanguage("SP");
    save->OnAddSilverCoin(50);
    save->StartQuest(5);
    save->ShowActor(CharacterType::Jose, false);
    save->SetUnlockNpcInfo(CharacterType::Coco);
    save->ForceForestLevel(3);
    save->ForceResetAllSaveData();
    EXPECT_EQ(save->GetCurrentLanguage(), "SP");
    EXPECT_EQ(Stored(SaveKeys::GameOption), R"({"TargetLanguage":"SP"})");
    EXPECT_EQ(save->GetSilverCount(), 0);
    EXPECT_FALSE(save->IsPlayingQuest(5));
    // The actors are built again as for a new game, so Jose is shown again.
    EXPECT_TRUE(save->IsShowActor(CharacterType::Jose));
    EXPECT_FALSE(save->IsUnlockNpc(CharacterType::Coco));
    EXPECT_EQ(save->NpcInfoData.listNpcInfo.size(), 18u);
    EXPECT_EQ(Stored(SaveKeys::ForestUpgrade), R"({"Level":1,"EXP":0})");
    // The reset replaces the data but must not leave the running condition loop stopped.
    EXPECT_TRUE(save->IsConditionLoopRunning());
}

// Loading throws away everything that was not written. 5 pieces of wood reach the store with the
// scene change; the 7 after it and the started quest exist only in memory and are gone after the
// title start.
TEST_F(SaveTest, ReloadReplacesMemoryByTheStoredRecords) {
    GameSaveData* save = Boot();
    save->OnAddWood(5);
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    save->OnAddWood(7);
    save->StartQuest(5);
    save->OnTitleGameStart();
    EXPECT_EQ(save->GetWoodCount(), 5);
    EXPECT_FALSE(save->IsPlayingQuest(5));

    // A stored record lacking a member reads it at its default.
    settings->SetString(SaveKeys::User, R"({"hunger":90,"letterCount":2,"lastConnectTime":0})");
    ASSERT_TRUE(settings->Save());
    // A leftover in memory that the stored text does not mention. It must become 0, so loading has
    // to begin with a new record and not read over the old one.
    save->UserData.lastLetterTime = 99;
    save->LoadUserData();
    EXPECT_EQ(save->UserData.hunger, 90);
    EXPECT_EQ(save->GetLetterCount(), 2);
    EXPECT_EQ(save->GetLastLetterTime(), 0);
}

// A record that cannot be read whole is copied under its key with ".damaged" before anything can
// replace it. Whatever could be read is used, and the rest starts from defaults.
TEST_F(SaveTest, DamagedRecordsAreKeptAside) {
    struct Case {
        std::string_view key;
        std::string text;
    };
    // Each record is damaged in its own way: cut off, no JSON, wrong type, a number too large, no
    // text at all. The inventory is well-formed JSON, but its stacks of -3 and 0 are not valid
    // contents, and it is kept aside as well.
    const Case cases[] = {
        {SaveKeys::User, R"({"hunger":90,"wood":4,"silverCoin":)"},
        {SaveKeys::Quest, "not json at all"},
        {SaveKeys::Actor, R"({"listCharacterInfo":[{"Type":1,"IsSh)"},
        {SaveKeys::NpcInfo, "[]"},
        {SaveKeys::Map, R"({"listMapInfo":"Forest"})"},
        {SaveKeys::Inventory, R"({"listItems":[{"ID":100101,"Count":2},{"ID":100102,"Count":-3},{"ID":200101,"Count":0}]})"},
        {SaveKeys::ForestUpgrade, R"({"Level":1e400})"},
        {SaveKeys::Cafe, ""},
        {SaveKeys::GameOption, "{\"TargetLanguage\":\"J"},
    };
    for (const Case& c : cases) settings->SetString(c.key, c.text);
    ASSERT_TRUE(settings->Save());

    // The options record is cut inside its text, so the language must come from the system, here
    // Korean.
    savetest::EnvScope lang("LC_ALL", "ko_KR.UTF-8");
    engine::LogCapture log;
    GameSaveData* save = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The copy must be the stored text exactly, not the repaired record written out again.
        EXPECT_EQ(Stored(std::string(c.key) + ".damaged"), c.text);
        EXPECT_TRUE(log.Contains("\"" + std::string(c.key) + "\""));
    }
    // One message for each damaged record and no others.
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    EXPECT_FALSE(settings->HasPendingWrites());

    // What could be read is kept; the rest starts from its defaults.
    EXPECT_EQ(save->UserData.hunger, 90);
    EXPECT_EQ(save->GetWoodCount(), 4);
    EXPECT_EQ(save->GetSilverCount(), 0);
    ASSERT_EQ(save->InventoryData.listItems.size(), 1u);  // empty and negative stacks dropped
    EXPECT_EQ(save->GetItemCount(100101), 2);
    // 1e400 is beyond what a double can hold, so the level falls back to its default of 1.
    EXPECT_EQ(save->ForestUpgradeData.Level, 1);
    // Records of which nothing was left are built as on a first start.
    EXPECT_EQ(save->ActorData.listCharacterInfo.size(), 24u);
    EXPECT_EQ(save->NpcInfoData.listNpcInfo.size(), 18u);
    EXPECT_EQ(save->GetCurrentLanguage(), "KR");
    EXPECT_EQ(Stored(SaveKeys::GameOption), R"({"TargetLanguage":"KR"})");

    // The next writes replace the records but never the copies.
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    for (const Case& c : cases) EXPECT_EQ(Stored(std::string(c.key) + ".damaged"), c.text) << c.key;
    // The value rescued from the cut text goes into the new record, so it is not lost with the
    // next write.
    EXPECT_EQ(nlohmann::json::parse(Stored(SaveKeys::User))["hunger"], 90);
}

// Without a current store the game still runs: the records are built in memory, and a language
// change takes effect without being stored.
TEST_F(SaveTest, NoStoreMeansNoReadsAndNoWrites) {
    engine::Settings::SetCurrent(nullptr);
    GameSaveData* save = Boot();
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    save->ChangeLanguage("EN");
    EXPECT_EQ(save->GetCurrentLanguage(), "EN");
    EXPECT_EQ(save->ActorData.listCharacterInfo.size(), 24u);
    // The fixture's store is still open but no longer current, so nothing may reach it.
    EXPECT_FALSE(settings->HasKey(SaveKeys::User));
}

namespace {

// Counts the rows written to a settings file, by key, through triggers kept in
// the file itself (another connection's statements stay invisible otherwise).
class RowWrites {
public:
    // The triggers need the settings table, so a store must have opened the file before. They run
    // inside the transaction of the write they count, so a write that is rolled back takes its
    // count with it. The first run creates the table and triggers; opening the same file again
    // leaves them as they are.
    explicit RowWrites(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS writes (key TEXT);"
                     "CREATE TRIGGER IF NOT EXISTS on_insert AFTER INSERT ON settings "
                     "BEGIN INSERT INTO writes VALUES (new.key); END;"
                     "CREATE TRIGGER IF NOT EXISTS on_update AFTER UPDATE ON settings "
                     "BEGIN INSERT INTO writes VALUES (new.key); END;",
                     nullptr, nullptr, nullptr);
    }
    ~RowWrites() { sqlite3_close(db); }
    // Rows written under `key` ("" for all keys) since the last Clear.
    int Count(std::string_view key = "") const {
        sqlite3_stmt* stmt = nullptr;
        // The one bound value is used twice: an empty key makes the first test true for every row,
        // any other key is compared. Pass "" and not a view without data, because a null pointer
        // is bound as NULL, which matches nothing.
        sqlite3_prepare_v2(db, "SELECT count(*) FROM writes WHERE ?1 = '' OR key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // A failed query gives -1, which no expectation of zero rows can mistake for success.
        int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return n;
    }
    // Empties only the table of counts; the settings and the triggers stay.
    void Clear() { sqlite3_exec(db, "DELETE FROM writes", nullptr, nullptr, nullptr); }

private:
    sqlite3* db = nullptr;
};

// A save manager on a settings file of its own, with its rows counted.
class SaveFileTest : public SaveTest {
protected:
    // The order matters: opening the store sets up the file, making it current directs the manager
    // to it, and only then can the triggers be added to its table.
    SaveFileTest() {
        store = engine::SettingsStore::OpenFile(dir.File("settings.db"), nullptr);
        engine::Settings::SetCurrent(store.get());
        writes = std::make_unique<RowWrites>(dir.File("settings.db"));
    }
    ~SaveFileTest() override {
        // The manager's end writes, so it goes while its store is still there.
        if (GameSaveData::instance) engine::Destroy(GameSaveData::instance->object());
        Step();
        // The fixture's store is put back before the members are destroyed, so the current pointer
        // does not outlive the store it points to.
        engine::Settings::SetCurrent(settings.get());
    }
    // Declared first so that it is destroyed last, after both connections to the file in it are
    // closed.
    savetest::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<RowWrites> writes;
};

}  // namespace

// A write moment goes over all its records, but a record whose text is already stored must not
// touch the file. Rows are counted because the stored text alone would look the same either way.
TEST_F(SaveFileTest, SaveAfterNoChangeWritesNoRow) {
    GameSaveData* save = Boot();
    save->AddItem(100102, 2);
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    // The scene change has stored every record but the options, so from here on each counted row
    // is a write that was not needed.
    writes->Clear();

    // Nothing changed (the clock stands still, so even the connect time is the same).
    save->SaveQuestData();
    save->SaveInventoryData();
    save->SaveGameOptionData();
    save->OnBuyCashShop();
    save->OnApplicationPause(true);
    EXPECT_EQ(writes->Count(), 0);

    // A change writes its record alone, beside the user record's new connect time.
    clock.AdvanceSeconds(60);
    save->AddItem(100102, 1);
    save->OnBuyCashShop();
    EXPECT_EQ(writes->Count(SaveKeys::Inventory), 1);
    EXPECT_EQ(writes->Count(SaveKeys::User), 1);
    // The total shows that the quests, actors and other unchanged records were left alone.
    EXPECT_EQ(writes->Count(), 2);
}

TEST_F(SaveFileTest, QuittingCommitsOnce) {
    GameSaveData* save = Boot();
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    clock.AdvanceSeconds(60);
    writes->Clear();
    save->OnApplicationQuit();
    EXPECT_EQ(writes->Count(SaveKeys::User), 1);  // the connect time of the end of the run
    // Moves the clock so the end of the run would have a new connect time to store. The count
    // staying at 1 shows that after a quit the end writes nothing more.
    clock.AdvanceSeconds(1);
    engine::Destroy(save->object());
    Step();
    EXPECT_EQ(writes->Count(), 1);
}

// Progress is also stored between write moments, by a timer of about five seconds that writes only
// when something changed.
TEST_F(SaveFileTest, ChangedProgressIsWrittenWithinSecondsAndAtMostEveryFewSeconds) {
    GameSaveData* save = Boot();
    save->OnChangeScene(SceneType::Home, SceneType::Room);
    // A difference waiting in memory, to show that the timer leaves the options out just as the
    // full writes do.
    save->GameOptionData.TargetLanguage = "SP";  // the options are written only when the language changes
    writes->Clear();
    StepSeconds(12);
    EXPECT_EQ(writes->Count(), 0);  // nothing changed: nothing written

    save->AddItem(100102, 3);
    // Slightly over five seconds, so one interval is sure to have passed since the change.
    StepSeconds(5.1f);
    EXPECT_EQ(writes->Count(SaveKeys::Inventory), 1);
    engine::SettingsStore* s = store.get();  // what a crash now would leave
    ASSERT_TRUE(s->FindString(SaveKeys::Inventory));
    EXPECT_NE(s->FindString(SaveKeys::Inventory)->find("100102"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(*s->FindString(SaveKeys::User))["lastPlayedScene"],
              static_cast<int>(SceneType::Room));  // the last saved scene change stands
    EXPECT_EQ(writes->Count(SaveKeys::GameOption), 0);

    // A change every frame for 20 s is written a few times, not every frame.
    writes->Clear();
    // 1200 steps at 60 a second, with a change in each. Intervals of about five seconds fit four
    // times into 20 seconds; the limits of 3 and 5 leave room for where in an interval the loop
    // starts.
    for (int i = 0; i < 20 * 60; ++i) {
        save->AddItem(100102, 1);
        Step();
    }
    EXPECT_GE(writes->Count(SaveKeys::Inventory), 3);
    EXPECT_LE(writes->Count(SaveKeys::Inventory), 5);
}

// A failed commit must lose nothing: the batch stays pending in the store and goes out with the
// next save, whichever record asks for it.
TEST_F(SaveFileTest, FailedSaveIsKeptAndWrittenAtTheNextWriteMoment) {
    GameSaveData* save = Boot();
    save->OnAddSilverCoin(30);
    engine::LogCapture log;
    store->FailNextSaveForTest();
    save->OnBuyCashShop();
    EXPECT_TRUE(log.Contains("cannot save"));
    EXPECT_EQ(store->FailedSaves(), 1);
    EXPECT_TRUE(store->HasPendingWrites());
    // The start writes no user record, so a count here could only come from the failed save.
    EXPECT_EQ(writes->Count(SaveKeys::User), 0);

    // The next moment, of another record, carries the kept batch with it.
    save->SaveQuestData();
    EXPECT_FALSE(store->HasPendingWrites());
    auto reader = engine::SettingsStore::OpenFile(dir.File("settings.db"), nullptr);
    ASSERT_TRUE(reader);
    // Read through a second connection, so the silver is in the file and not just waiting in the
    // first store.
    EXPECT_EQ(nlohmann::json::parse(reader->GetString(SaveKeys::User))["silverCoin"], 30);
}

TEST_F(SaveTest, DamagedValuesOfEveryKindAreKeptAsideAndNeverReplaced) {
    {
        // Values this game never writes: a NUL byte after the text, a member named twice, not a text at all.
        settings->SetString(SaveKeys::User, std::string(R"({"hunger":90})") + '\0' + "tail");
        // Valid JSON, but reading it leaves open which value was meant, so the text is kept aside
        // like a broken one.
        settings->SetString(SaveKeys::Quest, R"({"FocusQuestID":5,"FocusQuestID":9})");
        settings->SetInt(SaveKeys::Map, 7);
        ASSERT_TRUE(settings->Save());
    }
    engine::LogCapture log;
    GameSaveData* save = Boot();
    // Built as a string with its length, since a comparison of C strings would stop at the NUL and
    // miss a lost tail.
    EXPECT_EQ(Stored("UserData.damaged"), std::string(R"({"hunger":90})") + '\0' + "tail");
    EXPECT_EQ(Stored("QuestData.damaged"), R"({"FocusQuestID":5,"FocusQuestID":9})");
    // The copy stays a number; turned into text, it would no longer show what had been stored.
    EXPECT_EQ(settings->GetInt("MapData.damaged", -1), 7);  // kept as it was stored
    EXPECT_TRUE(log.Contains("\"MapData\" is not a text"));
    EXPECT_EQ(save->UserData.hunger, 90);

    // A second damage of the same record adds a numbered copy.
    settings->SetString(SaveKeys::User, "{\"hunger\":");
    ASSERT_TRUE(settings->Save());
    // Loads the user record alone. The copy from the start already has the plain name, so this one
    // must get the next free name.
    save->LoadUserData();
    EXPECT_EQ(Stored("UserData.damaged"), std::string(R"({"hunger":90})") + '\0' + "tail");
    EXPECT_EQ(Stored("UserData.damaged.2"), "{\"hunger\":");
    settings->SetString(SaveKeys::User, "[]");
    ASSERT_TRUE(settings->Save());
    save->LoadUserData();
    // The numbers go on from 2 to 3, so repeated damage does not overwrite an earlier copy.
    EXPECT_EQ(Stored("UserData.damaged.3"), "[]");
}
