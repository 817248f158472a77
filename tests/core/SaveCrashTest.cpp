// A writer killed at random moments never leaves a record from another batch,
// nor one cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "core/SaveRecords.h"
#include "core/SaveTestSupport.h"
#include "engine/store/Settings.h"

namespace {

// The nine records of a late-game save, each marked with the batch number.
struct Batch {
    UserSaveData user;
    QuestSaveData quest;
    ActorSaveData actor;
    NPCInfoSaveData npc;
    MapSaveData map;
    InventorySaveData inventory;
    ForestUpgradeSaveData forest;
    CafeSaveData cafe;
    GameOptionSaveData option;

    // Fills the lists to full length, so a record that is cut short shows up, then overwrites one
    // field of each record with n. StoredBatch reads those same nine fields back, so the two must
    // change together.
    explicit Batch(int n) {
        user.lastRestTime = n;
        quest.FocusQuestID = n;
        for (int i = 1; i <= 150; ++i) quest.ClearedQuestID.push_back(i);
        for (int t = 1; t <= 24; ++t) actor.listCharacterInfo.push_back({static_cast<CharacterType>(t), true});
        // The mark replaces the first entry's own type; the other 23 entries stay the same in
        // every batch.
        actor.listCharacterInfo[0].Type = static_cast<CharacterType>(n);
        for (int t = 4; t <= 21; ++t) npc.listNpcInfo.push_back({static_cast<CharacterType>(t)});
        npc.listNpcInfo[0].score = n;
        map.listMapInfo.push_back({static_cast<SceneType>(n), true, false});
        for (int i = 0; i < 100; ++i) inventory.listItems.push_back({100000 + i, 1 + i});
        inventory.listItems[0].Count = n;
        forest.EXP = n;
        cafe.curWood = n;
        option.TargetLanguage = std::to_string(n);
    }
};

// Puts all nine records into the store without saving. The caller's single Save comes after the
// last one, so a batch is meant to reach the file whole or not at all.
void StageBatch(engine::SettingsStore& store, int n) {
    Batch b(n);
    store.SetString(SaveKeys::User, ToJson(b.user));
    store.SetString(SaveKeys::Quest, ToJson(b.quest));
    store.SetString(SaveKeys::Actor, ToJson(b.actor));
    store.SetString(SaveKeys::NpcInfo, ToJson(b.npc));
    store.SetString(SaveKeys::Map, ToJson(b.map));
    store.SetString(SaveKeys::Inventory, ToJson(b.inventory));
    store.SetString(SaveKeys::ForestUpgrade, ToJson(b.forest));
    store.SetString(SaveKeys::Cafe, ToJson(b.cafe));
    store.SetString(SaveKeys::GameOption, ToJson(b.option));
}

// The batch number every stored record carries: 0 when nothing is stored yet,
// -1 (with a failure reported) when a record is cut or from another batch.
template <class Record, class Mark>
void Collect(engine::SettingsStore& store, std::string_view key, Mark mark, std::vector<int>& marks) {
    // Batches are numbered from 1, so 0 can't be mistaken for a stored one. If only some keys are
    // missing, the zeros differ from the other marks and StoredBatch reports a mix.
    if (!store.HasKey(key)) {
        marks.push_back(0);
        return;
    }
    Record r;
    EXPECT_EQ(FromJson(store.GetString(key), r), RecordReadResult::Read) << key;
    marks.push_back(mark(r));
}

// Marks are gathered in the order StageBatch sets the records, so the position in a printed list
// tells which record differs.
int StoredBatch(engine::SettingsStore& store) {
    std::vector<int> m;
    Collect<UserSaveData>(store, SaveKeys::User, [](auto& r) { return static_cast<int>(r.lastRestTime); }, m);
    Collect<QuestSaveData>(store, SaveKeys::Quest, [](auto& r) { return r.FocusQuestID; }, m);
    Collect<ActorSaveData>(store, SaveKeys::Actor, [](auto& r) { return static_cast<int>(r.listCharacterInfo.at(0).Type); }, m);
    Collect<NPCInfoSaveData>(store, SaveKeys::NpcInfo, [](auto& r) { return r.listNpcInfo.at(0).score; }, m);
    Collect<MapSaveData>(store, SaveKeys::Map, [](auto& r) { return static_cast<int>(r.listMapInfo.at(0).type); }, m);
    Collect<InventorySaveData>(store, SaveKeys::Inventory, [](auto& r) {
        // The mark sits in the first item only, so the length is checked as well to notice lost
        // items.
        EXPECT_EQ(r.listItems.size(), 100u);
        return r.listItems.at(0).Count;
    }, m);
    Collect<ForestUpgradeSaveData>(store, SaveKeys::ForestUpgrade, [](auto& r) { return r.EXP; }, m);
    Collect<CafeSaveData>(store, SaveKeys::Cafe, [](auto& r) { return r.curWood; }, m);
    Collect<GameOptionSaveData>(store, SaveKeys::GameOption, [](auto& r) { return std::stoi(r.TargetLanguage.value_or("-1")); }, m);
    for (int v : m)
        if (v != m[0]) {
            ADD_FAILURE() << "records from different batches: " << testing::PrintToString(m);
            return -1;
        }
    return m[0];
}

// The child: continues from the stored batch and writes batches until killed.
[[noreturn]] void RunWriter(const std::string& path) {
    // The child opens its own store after the fork, so no open store is shared with the parent.
    auto store = engine::SettingsStore::OpenFile(path, nullptr);
    // _exit skips the exit handlers and test teardown that the child inherited. Codes 2 and 3 tell
    // a failed open from a failed save.
    if (!store) _exit(2);
    int n = 0;
    // Going on from the stored number keeps batches rising across rounds, which the parent's
    // comparison with the previous round relies on.
    if (store->HasKey(SaveKeys::Cafe)) {
        CafeSaveData c;
        FromJson(store->GetString(SaveKeys::Cafe), c);
        n = c.curWood;
    }
    for (;;) {
        StageBatch(*store, ++n);
        if (!store->Save()) _exit(3);
    }
}

}  // namespace

TEST(SaveCrash, KilledWriterLeavesWholeBatches) {
    savetest::TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.File("settings.db");
    // A new seed each run varies the pauses; the trace prints it with a failure, so the same
    // pauses can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pause(20, 250);  // milliseconds before the kill

    int last = 0;
    for (int round = 0; round < 10; ++round) {
        pid_t pid = fork();
        // This must come before the kill: a failed fork returns -1, and kill(-1, SIGKILL) would
        // signal every process the user may signal.
        ASSERT_GE(pid, 0);
        // RunWriter never returns, so the child can't run on into the parent's part of the loop.
        if (pid == 0) RunWriter(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before the parent opens the same file.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A child that left through _exit has a normal exit status, so a failed open or save fails
        // the test here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        auto store = engine::SettingsStore::OpenFile(path, nullptr);
        ASSERT_TRUE(store);
        int batch = StoredBatch(*store);
        // Equal is allowed, since the kill may land before the round's first save finishes. A
        // lower number means a saved batch was lost, and -1 from mixed records fails too because
        // last starts at 0.
        ASSERT_GE(batch, last) << "round " << round;
        last = batch;
    }
    // Without this, ten rounds killed before any save would pass with nothing but zeros.
    EXPECT_GT(last, 0);  // the writers did get batches through
}
