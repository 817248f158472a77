// The offline hunger loss at load and the 30-second hunger loop.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveTestSupport.h"
#include "engine/time/WallClock.h"

using savetest::SaveTest;

namespace {

constexpr int64_t kMinute = 60 * engine::kTicksPerSecond;
constexpr int64_t kDay = 24 * 60 * kMinute;

}  // namespace

TEST_F(SaveTest, OfflineLossAtLoad) {
    struct Case {
        const char* name;
        int hunger;
        // Negative when the stored stamp lies in the future.
        int64_t sinceWrite;  // ticks from the stored stamp to now
        bool neverWritten;
        int after;
    };
    // The loss is 5 per whole minute, counted on the part of the gap beyond whole days. Ten
    // minutes cost 50, so 150 becomes 100; 1439 minutes cost 7195, so 7295 becomes 100. Leftover
    // seconds are dropped, and a negative gap costs nothing.
    const Case cases[] = {
        {"never written", 150, 0, true, 150},
        {"10 minutes", 150, 10 * kMinute, false, 100},
        {"10 minutes 59 seconds", 150, 10 * kMinute + 59 * engine::kTicksPerSecond, false, 100},
        {"under a minute", 150, kMinute - 1, false, 150},
        {"floored at 0", 20, 10 * kMinute, false, 0},
        {"a day and 10 minutes", 150, kDay + 10 * kMinute, false, 100},
        {"just under a day", 7295, kDay - 1, false, 100},  // 1439 whole minutes
        {"clock set back", 150, -3 * kMinute, false, 150},
        {"whole days cost nothing", 150, 700000 * kDay + 10 * kMinute, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stamp of 0 stands for a save that was never written; counted as a real time it would
        // give a huge gap.
        int64_t stamp = c.neverWritten ? 0 : clock.ticks - c.sinceWrite;
        settings->SetString(SaveKeys::User, "{\"hunger\":" + std::to_string(c.hunger) +
                                                ",\"lastConnectTime\":" + std::to_string(stamp) + "}");
        ASSERT_TRUE(settings->Save());
        GameSaveData* s = MakeSave();
        s->LoadUserData();
        EXPECT_EQ(s->UserData.hunger, c.after);
        // Loading changes hunger in memory only, so the store still holds the old value and stamp.
        EXPECT_FALSE(settings->HasPendingWrites());  // the loss is not written
        // The save object of this case is removed and a step run before the next case makes its
        // own.
        engine::Destroy(s->object());
        Step();
    }
}

// The loop runs from boot, and its ticks at 30, 60 and 90 seconds take nothing while quest 6 is
// open. Clearing it at 95 doesn't restart the count: the next tick is at 120, not 125.
TEST_F(SaveTest, HungerFallsEvery30SecondsOnceQuest6IsCleared) {
    GameSaveData* s = Boot();
    StepSeconds(95);
    EXPECT_EQ(s->UserData.hunger, 150);  // quest 6 not yet cleared
    s->OnClearQuest(6);
    // Stops at 119.9 seconds, just before the tick; the next step crosses it to 120.1.
    StepSeconds(120 - 95 - 0.1f);
    EXPECT_EQ(s->UserData.hunger, 150);
    StepSeconds(0.2f);
    EXPECT_EQ(s->UserData.hunger, 148);  // no HUD: it still falls
    StepSeconds(30);
    EXPECT_EQ(s->UserData.hunger, 146);
    // A tick takes 2, so starting from 1 shows that the fall stops at 0.
    s->UserData.hunger = 1;
    StepSeconds(30);
    EXPECT_EQ(s->UserData.hunger, 0);
    StepSeconds(30);
    EXPECT_EQ(s->UserData.hunger, 0);
}

TEST_F(SaveTest, HungerLoopGrantsEnergyByBand) {
    GameSaveData* s = Boot();
    savetest::HudListener* hud = AddHud();
    s->OnClearQuest(6);
    struct Case {
        int hunger, after, grant;  // grant: the only amount that may be given
    };
    // The pairs sit on both sides of each band edge: 162 falling to 160 may give 10 but 161 only
    // 5, and 72 falling to 70 may give 5 but 71 nothing.
    const Case cases[] = {{162, 160, 10}, {161, 159, 5}, {72, 70, 5}, {71, 69, 0}, {1, 0, 0}, {250, 248, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        int granted = 0;
        for (int tick = 0; tick < 40; ++tick) {
            // Hunger is put back before every tick, or the falls would carry it out of the band
            // under test.
            s->UserData.hunger = c.hunger;
            hud->energyGrants.clear();
            int updates = hud->conditionUpdates;
            StepSeconds(30);
            EXPECT_EQ(s->UserData.hunger, c.after);
            // The HUD is told on each tick, with or without a grant, and also when hunger ends at
            // 0.
            EXPECT_EQ(hud->conditionUpdates, updates + 1);
            ASSERT_LE(hud->energyGrants.size(), 1u);
            if (!hud->energyGrants.empty()) {
                EXPECT_EQ(hud->energyGrants[0], c.grant);
                ++granted;
            }
        }
        // About half the ticks grant, and only in the bands that grant at all.
        if (c.grant > 0) {
            // With an even chance, 40 ticks give about 20 grants with a deviation near 3.2, so the
            // range 9 to 31 is wide enough that a random miss is rare.
            EXPECT_GT(granted, 8);
            EXPECT_LT(granted, 32);
        } else {
            EXPECT_EQ(granted, 0);
        }
    }
}

TEST_F(SaveTest, TitleStartKeepsOneHungerLoop) {
    GameSaveData* s = Boot();
    s->OnClearQuest(6);
    s->OnChangeScene(SceneType::Home, SceneType::Room);
    StepSeconds(10);
    // Each start has to replace the running loop. A loop left over from boot would tick 20 seconds
    // into the next step, and a second new one would take another 2, leaving less than 148.
    s->OnTitleGameStart();
    s->OnTitleGameStart();
    EXPECT_TRUE(s->IsConditionLoopRunning());
    StepSeconds(30.1f);
    EXPECT_EQ(s->UserData.hunger, 148);  // one fall, 30 s after the last load
    StepSeconds(30);
    EXPECT_EQ(s->UserData.hunger, 146);
}
