// The playable mushroom glade, driven by the scripted taps of
// tests/fixtures/taps/ForestMushroom.txt: in this process, and through
// the executable's --taps option.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "engine/audio/Audio.h"
#include "engine/store/Content.h"
#include "engine/scene/Engine.h"
#include "engine/base/Input.h"
#include "engine/scene/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Settings.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "screens/UIQuest.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "world/Actor_Base.h"
#include "world/InputReceiver.h"
#include "world/TouchObject.h"

// POSIX leaves this declaration to the program. It is handed to `posix_spawn` so that the game
// runs with the environment of the tests.
extern char** environ;

namespace {

// Both halves use the same script: the scene tests read and inject it themselves, and the
// executable gets its path.
const char* kTapFile = "taps/ForestMushroom.txt";

struct Tap {
    double time;
    engine::Vec2 screen;
};

// The fixture's taps, read plainly: "seconds x y" a line, '#' comments.
std::vector<Tap> ReadTaps() {
    // With no '#' in the line `find` gives `npos`, and `substr` then keeps the whole line. Lines
    // without three numbers are skipped silently here, so the first scene test checks that six
    // taps were read.
    std::vector<Tap> taps;
    std::istringstream lines(test::ReadFixture(kTapFile));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        Tap t{};
        if (words >> t.time >> t.screen.x >> t.screen.y) taps.push_back(t);
    }
    return taps;
}

class ForestMushroomScene : public test::EngineTest {
protected:
    ForestMushroomScene() {
        engine::Content::SetRoot(HW_CONTENT_DIR);
        engine::Layers::LoadTable();
    }
    // The selected actor is static and would otherwise still be set when the next test starts.
    ~ForestMushroomScene() override { Actor_Base::curSelectedActor = nullptr; }

    // Steps frames up to game time `until`, tapping as the script says.
    void PlayUntil(const std::vector<Tap>& taps, size_t& next, double until) {
        // A tap goes in just before the frame that reaches its time. `next` belongs to the caller
        // and carries over from call to call, so no tap is played twice; the taps have to be in
        // time order. The 1e-6 absorbs rounding in the summed frame times, which could otherwise
        // cost an extra frame.
        while (engine.time + 1e-6 < until) {
            for (; next < taps.size() && taps[next].time <= engine.time + engine.FixedDelta() + 1e-6; ++next)
                engine::Input::InjectTap(taps[next].screen);
            Step();
        }
    }
    int ShownGatherables() { return static_cast<int>(engine.FindObjectsOfType<TouchObject>().size()); }
    // Leaves out systems anywhere below the UI root. Without a UI root they all count.
    int SceneParticleSystems() {
        auto* ui = engine.FindObjectOfType<engine::UIRoot>();
        int n = 0;
        for (engine::ParticleSystem* p : engine.FindObjectsOfType<engine::ParticleSystem>())
            if (!ui || !p->object()->IsChildOf(ui->object())) ++n;
        return n;
    }
    // The texts of the pick-up label pool, in pool order ("" for a label not used yet).
    std::vector<std::string> LabelTexts() {
        // There is one entry for each label in the pool, used or not, so the length of the result
        // is the size of the pool. Without the pick-up screen the list is empty.
        std::vector<std::string> texts;
        if (!UIItemGet::instance) return texts;
        for (const auto& entry : UIItemGet::instance->itemList) {
            engine::Object* label = entry ? entry->Find("Tween/label") : nullptr;
            texts.push_back(label && entry->activeSelf() ? label->GetComponent<engine::UILabel>()->text : "");
        }
        return texts;
    }
};

TEST_F(ForestMushroomScene, ScriptedTapsSelectWalkAndGatherIntoTheSave) {
    ASSERT_TRUE(engine.LoadSceneNow("ForestMushroom"));
    std::vector<Tap> taps = ReadTaps();
    ASSERT_EQ(taps.size(), 6u);
    EXPECT_EQ(ShownGatherables(), 6);
    engine::Object* vezez = engine.Find("Vezez");
    ASSERT_NE(vezez, nullptr);
    size_t next = 0;
    // Forgets what sounded while the scene loaded, so the list compared below begins with the
    // taps.
    engine::Audio::ClearRecorded();

    PlayUntil(taps, next, 3.2);
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), vezez->GetComponent<Actor_Base>());
    const float startX = vezez->position().x;
    PlayUntil(taps, next, 4.9);
    EXPECT_GT(vezez->position().x, startX + 0.8f) << "walked right toward the tapped ground";
    PlayUntil(taps, next, 5.45);
    EXPECT_GT(vezez->position().x, 1.5f) << "the mushroom was gathered and the walk went on behind it";
    PlayUntil(taps, next, 8.5);  // the honey comb goes 2 s after its tap

    GameSaveData* save = GameSaveData::instance;
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetItemCount(100109), 1);  // the mushroom
    EXPECT_EQ(save->GetItemCount(100108), 1);  // the honey comb
    EXPECT_EQ(save->GetWoodCount(), 1);        // the branch
    // The stamps equal the clock's present value although seconds of play have passed: this clock
    // stands still until the test advances it.
    EXPECT_EQ(save->GetLastMushroomTime(), clock.ticks);
    EXPECT_EQ(save->GetLastWoodTime(), clock.ticks);
    EXPECT_EQ(save->GetLastHoneyTime(), clock.ticks);
    EXPECT_EQ(ShownGatherables(), 3);
    // The HUD keeps its own sparkles under the UI root; of the glade's, only the leaves' template is left.
    EXPECT_EQ(SceneParticleSystems(), 1) << "the bush's leaves came and went";
    // Each gathering shows its label over the gatherable, in turn, and the label sounds "Bushes".
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"Mushroom +1", "Branches +1", "Honey +1", ""}));
    // Keeps the order of playing and drops sounds from other sources, such as music, by the name
    // of the source.
    std::vector<std::string> sounds;
    for (const auto& r : engine::Audio::Recorded())
        if (r.source.find("KM_EffectSound") != std::string::npos) sounds.push_back(r.clip);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Click01", "Bushes", "Tdong", "Bushes", "Dding", "Bushes", "Dishes"}));

    // The records reach the stored settings; the next visit within 600 s shows no regrown kind.
    engine.NotifyApplicationQuit();
    EXPECT_NE(settings->GetString("InventoryData").find("{\"ID\":100109,\"Count\":1}"), std::string::npos);
    clock.AdvanceSeconds(300);
    ASSERT_TRUE(engine.LoadSceneNow("ForestMushroom"));
    Step();
    // Three gatherables were left untouched, yet none is shown: the time is kept for each kind, so
    // taking one hides the others of its kind too.
    EXPECT_EQ(ShownGatherables(), 0);
    // 300 and 301 make 601 s since the gathering, just past the 600. The visit in between did not
    // start the wait again.
    clock.AdvanceSeconds(301);
    ASSERT_TRUE(engine.LoadSceneNow("ForestMushroom"));
    Step();
    EXPECT_EQ(ShownGatherables(), 6);
}

TEST_F(ForestMushroomScene, TheGladeQuestClearsOnTheMushroomAndItsPopupTakesTheNextTap) {
    // A game that reaches the glade with quest 8 in progress, as after the west woods start it.
    settings->SetString("QuestData", R"({"FocusQuestID": 8, "listQuestInfo": [{"QuestID": 8}]})");
    ASSERT_TRUE(engine.LoadSceneNow("ForestMushroom"));
    std::vector<Tap> taps = ReadTaps();
    size_t next = 0;
    GameSaveData* save = GameSaveData::instance;
    ASSERT_TRUE(save && UIGameHUD::instance && UIQuest::instance && InputReceiver::instance);
    Step();
    engine::Object* questBox = UIGameHUD::instance->status->Find("Quest");
    ASSERT_TRUE(questBox->activeSelf());
    // Looks the text up again at each call, because the label changes when the mushroom is picked.
    auto boxText = [&] { return questBox->Find("label")->GetComponent<engine::UILabel>()->text; };
    EXPECT_EQ(boxText(), "Picking a mushroom (0/1)");

    PlayUntil(taps, next, 5.2);
    EXPECT_EQ(save->GetItemCount(100109), 1);
    EXPECT_EQ(save->GetQuestProgressValue(8), "1");
    EXPECT_EQ(boxText(), "Picking a mushroom (1/1)");
    // Going by what it does, this flag is true while world taps are held back, and it is false
    // again once the popup is closed.
    EXPECT_TRUE(InputReceiver::instance->enableObjectTouch) << "world taps wait while the quest clears";

    // The remaining taps are still used up during this stretch and do not come back later, so the
    // branch and the honey comb stay ungathered.
    PlayUntil(taps, next, 8.8);
    EXPECT_EQ(save->GetWoodCount(), 0) << "the branch tap came during the clear";
    EXPECT_EQ(save->GetItemCount(100108), 0);
    engine::Object* board = UIQuest::instance->clearBoard.get();
    ASSERT_TRUE(board->activeSelf());
    EXPECT_EQ(board->Find("name")->GetComponent<engine::UILabel>()->text, "Picking a mushroom");
    // The quest is counted as done but stays uncleared while the board is open. The tap that
    // closes the board is what clears it.
    EXPECT_FALSE(save->IsClearQuest(8)) << "cleared when the popup is closed";

    // The clear board sits in the middle of the screen.
    engine::Input::InjectTap({640, 360});
    StepSeconds(1.2f);
    EXPECT_TRUE(save->IsClearQuest(8));
    EXPECT_FALSE(save->IsPlayingQuest(8));
    EXPECT_FALSE(board->activeSelf());
    EXPECT_FALSE(questBox->activeSelf());
    EXPECT_FALSE(InputReceiver::instance->enableObjectTouch);
}

// ---------------------------------------------------------------- the executable

class TempDir {
public:
    // `mkdtemp` writes the final name over the X's, so it needs a writable array and not a
    // literal. If it fails, `path` stays empty, which SetUp checks.
    TempDir() {
        char tmpl[] = "/tmp/hw-taps-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    // The overload with an error code does not throw, as a destructor must not. An empty path
    // means that there is nothing to remove.
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// An exit code of -1 stands for a run that could not be started or that ended by a signal.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The hearthwood executable built beside this test program.
std::string Executable() {
    // If the link cannot be read the result is empty, and the tests that need the executable are
    // then skipped like those where it is not built.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? "" : (self.parent_path() / "hearthwood").string();
}

// Runs it without a shell, output to files in `dir`.
RunResult RunGame(const std::vector<std::string>& args, const std::string& dir) {
    RunResult r;
    std::vector<std::string> all = {Executable()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // `argv` points into the strings of `all`, so it is filled after the last argument has been
    // added; a vector that grew later could move them. The closing null pointer marks the end of
    // the list.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
    // Output goes to files and not pipes, so the game cannot block on a full pipe while this side
    // waits for it to end. Truncating lets several runs share one directory.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Returns an error number directly, 0 for success. `argv[0]` is used as a path, without a
    // search.
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    // The files are read after the game has ended, so they hold its complete output.
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

class HeadlessTaps : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing executable skips the test instead of failing it, so the test program can also
        // be built and run alone.
        if (!std::filesystem::exists(Executable())) GTEST_SKIP() << "hearthwood is not built beside the tests";
        ASSERT_FALSE(dir.path.empty());
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string p = dir.path + "/" + name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the game opens the file.
        std::ofstream(p) << text;
        return p;
    }
    TempDir dir;
};

TEST_F(HeadlessTaps, TheTapScriptPlaysTheGladeAndTheSaveKeepsWhatWasGathered) {
    RunResult r = RunGame({"--headless", "--scene", "ForestMushroom", "--taps", test::FixturePath(kTapFile), "--data-dir",
                       dir.path, "--seed", "7"},
                      dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("6 of 6 scripted taps played"), std::string::npos) << r.out;

    std::string error;
    auto store = engine::SettingsStore::OpenFile(dir.path + "/settings.db", &error);
    ASSERT_TRUE(store) << error;
    const std::string inventory = store->GetString("InventoryData");
    EXPECT_NE(inventory.find("{\"ID\":100109,\"Count\":1}"), std::string::npos) << inventory;
    EXPECT_NE(inventory.find("{\"ID\":100108,\"Count\":1}"), std::string::npos) << inventory;
    const std::string user = store->GetString("UserData");
    // The comma belongs to the match: without it a count of 10 would pass for 1. The zero stamps
    // below are written out the same way.
    EXPECT_NE(user.find("\"wood\":1,"), std::string::npos) << user;
    for (const char* stamp : {"\"lastMushroomTime\":0,", "\"lastWoodTime\":0,", "\"lastHoneyTime\":0,"})
        EXPECT_EQ(user.find(stamp), std::string::npos) << stamp << " was not stamped: " << user;
}

TEST_F(HeadlessTaps, WithTheGladeQuestInProgressTheMushroomCountsAndTheClearHoldsTheWorldTaps) {
    {
        // The inner block closes the store before the game opens the same file, and Save() has put
        // the quest on disk by then.
        std::string error;
        auto store = engine::SettingsStore::OpenFile(dir.path + "/settings.db", &error);
        ASSERT_TRUE(store) << error;
        store->SetString("QuestData", R"({"FocusQuestID": 8, "listQuestInfo": [{"QuestID": 8}]})");
        ASSERT_TRUE(store->Save());
    }
    // At 60 frames a second 540 frames are 9 s: long enough for the taps, and over before anything
    // closes the clear board.
    RunResult r = RunGame({"--headless", "--scene", "ForestMushroom", "--taps", test::FixturePath(kTapFile), "--data-dir",
                           dir.path, "--seed", "7", "--frames", "540"},
                          dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The leading comma keeps "10 log lines" from matching.
    EXPECT_NE(r.out.find(", 0 log lines"), std::string::npos) << r.out;

    std::string error;
    auto store = engine::SettingsStore::OpenFile(dir.path + "/settings.db", &error);
    ASSERT_TRUE(store) << error;
    const std::string quests = store->GetString("QuestData");
    // The clear is under way when the run ends: counted, not yet handed in.
    EXPECT_NE(quests.find(R"({"QuestID":8,"ProgressValue":"1")"), std::string::npos) << quests;
    EXPECT_NE(quests.find(R"("ClearedQuestID":[])"), std::string::npos) << quests;
    EXPECT_NE(store->GetString("InventoryData").find("{\"ID\":100109,\"Count\":1}"), std::string::npos);
    EXPECT_NE(store->GetString("UserData").find("\"wood\":0,"), std::string::npos) << "the branch tap came during the clear";
}

TEST_F(HeadlessTaps, BadTapFilesGiveOneLineAndExit2) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no such file
        const char* says;
    };
    const Case cases[] = {
        {"a missing file", nullptr, "cannot read"},
        {"two numbers", "1.0 200\n", "line 1: expected \"seconds x y\""},
        {"a word", "# fine\n1.0 200 abc\n", "line 2: expected \"seconds x y\""},
        {"four fields", "1 2 3 4\n", "line 1: expected"},
        {"a time before the run", "-1 200 200\n", "before the start of the run"},
        {"a point off the screen", "1 1500 200\n", "off the 1280x720 screen"},
        {"not a number at all", "nan 10 10\n", "expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = c.text ? Write("taps.txt", c.text) : dir.path + "/none.txt";
        RunResult r = RunGame({"--headless", "--scene", "Demo", "--taps", path, "--data-dir", dir.path}, dir.path);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // One newline means one message: a refused file must not bring further complaints after
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
