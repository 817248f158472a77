// The forest clearing, the forest cafe and the magic circle in their content
// scenes: staging by save state, the balloon flight, the storm, the tap zones
// on their delays, the title show's lock, and a clean sweep of every code.
#include <set>
#include <string>
#include <vector>

#include "core/GameSaveData.h"
#include "screens/UIGameHUD.h"
#include "story/HomeScenesTestSupport.h"
#include "story/scripts/StoryTrigger_ForestCafe.h"

namespace story_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

// Stages the forest, the cafe and the magic circle from save states, then sends codes and checks
// the outcome on the story clock. Its SweepCodes hides the fixture's inherited one and adds a set
// of codes that leave the scene. PropActive is the shared test for scenery and tap zones.
class ForestScripts : public HomeScenesTest {
protected:
    // Every own code on a freshly booted scene, without a log line or a
    // leftover lock; a code of `leaving` must change the scene instead.
    void SweepCodes(const std::string& scene, const SaveState& state, const std::set<std::string>& leaving) {
        // This first load only supplies the code table. Each code then gets a load of its own, so
        // none runs on what another has left behind.
        ASSERT_NE(Play(scene, state), nullptr);
        const StoryCodeTable codes = StoryTrigger_Base::instance->Codes();
        for (const StoryCode& code : codes) {
            SCOPED_TRACE(scene + " " + code.code);
            StoryTrigger_Base* script = Play(scene, state);
            ASSERT_NE(script, nullptr);
            PlayDialogues(UIStory::instance && UIStory::instance->IsUILock() ? 12 : 0.5f);
            // Capturing starts after the opening dialogue, so lines logged by the scene's start
            // are not blamed on the code.
            engine::LogCapture log;
            script->OnTriggerEvent(code.code, TriggerSource::Story);
            // A leaving code is judged by the script instance being replaced within 600 steps, and
            // its lock is not checked.
            if (leaving.count(code.code)) {
                // Stops at the first step on which the instance differs. From then on the old
                // pointer is only compared, not dereferenced.
                for (int i = 0; i < 600 && StoryTrigger_Base::instance == script; ++i) Step();
                EXPECT_NE(StoryTrigger_Base::instance, script) << "the scene stays";
            } else {
                PlayDialogues(9);
                EXPECT_FALSE(UIStory::instance && UIStory::instance->IsUILock()) << "the screen stays locked";
            }
            // Applies to both branches: a code that leaves the scene must be as quiet as one that
            // stays.
            for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        }
    }

    // An active object of the scene by name.
    bool PropActive(const std::string& name) const { return engine.Find(name) != nullptr; }
};

TEST_F(ForestScripts, ForestStagesBySave) {
    // deco says whether FestivalDeco is active. It is checked in every row, so each row also
    // proves when the decoration must be absent.
    struct Case {
        const char* what;
        SaveState state;
        std::vector<C> shown, hidden;
        std::vector<int> dialogues;
        std::vector<F> flagsAfter;
        bool deco;
    };
    // The storm rows form a pair: the first expects Quest67_Forest to be set by the visit, and the
    // second starts with it and expects silence. The decoration is up once 143 is cleared, stays
    // after 144 and is gone after 150.
    const Case cases[] = {
        {"quest 7: the east and west talk", {{Q(7)}, {}, {}}, {}, {C::Jack, C::Micheal, C::Edward, C::Voza_Npc}, {102210}, {}, false},
        {"quest 67 cleared: the storm", {{}, {67}, {}}, {}, {C::Jack}, {108801}, {F::Quest67_Forest}, false},
        {"the storm seen", {{}, {67}, {F::Quest67_Forest}}, {}, {}, {}, {}, false},
        {"quest 78: Jack", {{Q(78)}, {}, {}}, {C::Jack}, {}, {}, {}, false},
        {"the doubles", {{Q(120)}, {123}, {}}, {C::Voza_Npc, C::Vezez_Npc}, {}, {115501}, {}, false},
        {"144 on offer", {{}, {143}, {}}, {C::Jack, C::Edward, C::Micheal}, {}, {}, {}, true},
        {"144 cleared", {{}, {143, 144}, {}}, {}, {C::Micheal, C::Edward}, {}, {}, true},
        {"after the ending", {{}, {143, 144, 150}, {}}, {}, {C::Micheal}, {121201}, {F::Ending_After01}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("Forest", c.state), nullptr);
        for (C type : c.shown) EXPECT_TRUE(Shown(type)) << engine::EnumName(type);
        for (C type : c.hidden) EXPECT_FALSE(Shown(type)) << engine::EnumName(type);
        EXPECT_EQ(PropActive("FestivalDeco"), c.deco);
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 10.0f), c.dialogues);
        for (F flag : c.flagsAfter) EXPECT_TRUE(Flag(flag)) << engine::EnumName(flag);
    }
}

TEST_F(ForestScripts, TheStormAndTheUnlocks) {
    // One state covers both subjects: quest 67 cleared brings the storm, while quest 7 is under
    // way for the two map unlocks.
    Play("Forest", {{Q(7)}, {67}, {}});
    EXPECT_FALSE(PropActive("Effect_Leaf"));
    EXPECT_TRUE(PropActive("Effect_WhirlLeft"));
    EXPECT_TRUE(PropActive("Effect_WhirlRight"));
    ASSERT_NE(GameSaveData::instance, nullptr);
    // The weather and the unlocks are read after a short run, not straight after loading.
    StepFor(0.1f);
    EXPECT_EQ(GameSaveData::instance->GetCurrentWeather(), WeatherType::HeavyRain);
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(SceneType::ForestEast));
    EXPECT_TRUE(GameSaveData::instance->IsUnlockMap(SceneType::ForestWest));
}

TEST_F(ForestScripts, BalloonStandsAndFlies) {
    // The state in which 144 is on offer, where the table above expects all three characters on
    // stage.
    StoryTrigger_Base* script = Play("Forest", {{}, {143}, {}});
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(At(C::Jack, "Pos_17"));
    EXPECT_TRUE(At(C::Edward, "Pos_18"));
    EXPECT_TRUE(At(C::Micheal, "Pos_16"));
    Step();
    EXPECT_EQ(State(C::Jack), "Balloon_Stand");
    EXPECT_EQ(State(C::Edward), "Balloon_Stand");

    engine::Object* shadow = Actor(C::Jack)->object()->Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    // The shadow's local height at rest, from which its sinking is measured.
    const float shadowY = shadow->localPosition.y;
    const engine::Vec3 from = Where(C::Jack), to = Anchor("Pos_21");
    const float t = Now();
    script->OnTriggerEvent("JackFly", TriggerSource::Story);
    StepTo(t + 0.95f);
    EXPECT_EQ(Where(C::Jack).y, from.y);  // a second's wait first
    // The flight lasts 5.5 s after the wait of 1 s, so its middle is at 1 + 2.75 = 3.75 s and its
    // end at 6.5 s.
    StepTo(t + 3.75f);  // halfway through the flight
    // Half the height at half the time, as for a steady climb.
    EXPECT_NEAR(Where(C::Jack).y, from.y + (to.y - from.y) * 0.5f, 0.05f);
    EXPECT_NEAR(shadow->localPosition.y, shadowY - 1.5f, 0.05f);  // sank for 1.5 s only
    StepTo(t + 6.45f);
    // 5.45 of 5.5 s have passed, about 99% of the way, so Jack must still be visibly below the
    // anchor.
    EXPECT_LT(Where(C::Jack).y, to.y - 0.01f);
    StepTo(t + 6.6f);
    EXPECT_NEAR(Where(C::Jack).y, to.y, 1e-4f);
    EXPECT_NEAR(Where(C::Jack).x, to.x, 1e-4f);
}

TEST_F(ForestScripts, CircleRebirthOnceAndTapZonesOnTheirDelays) {
    StoryTrigger_Base* script = Play("ForestCircle", {{Q(89)}, {87}, {}});
    ASSERT_NE(script, nullptr);
    // The flag is already set when the scene has loaded, before 111201 is seen to play.
    EXPECT_TRUE(Flag(F::Quest89_Rebirth));
    EXPECT_EQ(Chains(10), std::vector<int>{111201});

    ASSERT_NE(Play("ForestCircle", {{Q(89)}, {87}, {F::Quest89_Rebirth}}), nullptr);
    EXPECT_EQ(Chains(2), std::vector<int>{});
    // The second load replaced the scene, so the script has to be fetched again; the earlier
    // pointer belongs to the first visit.
    script = StoryTrigger_Base::instance;

    struct Zone {
        const char* code;
        const char* object;
        float delay;
    };
    // Sorted by rising delay, because the checks below step forward along one clock and cannot go
    // back for an earlier zone.
    const Zone zones[] = {{"ShowVezezTrigger", "Trigger_Vezez", 5},
                          {"ShowGateTrigger", "Trigger_MagicGate", 7.5f},
                          {"ShowTreeTrigger", "Trigger_Tree", 10},
                          {"ShowCircleTrigger", "Trigger_Circle", 15}};
    const float t = Now();
    // All four codes go out at the same moment, so their delays have to run side by side. If each
    // waited for the one before, the gate would come at 12.5 s instead of 7.5 s.
    for (const Zone& z : zones) script->OnTriggerEvent(z.code, TriggerSource::Story);
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.code);
        StepTo(t + z.delay - 0.05f);
        EXPECT_FALSE(PropActive(z.object));
        StepTo(t + z.delay + 0.05f);
        EXPECT_TRUE(PropActive(z.object));
    }
    EXPECT_FALSE(PropActive("Trigger_Rebirth"));
    script->OnTriggerEvent("ShowRebirthTrigger", TriggerSource::Story);
    // This zone has no delay: it must be active with no step after the code.
    EXPECT_TRUE(PropActive("Trigger_Rebirth"));
}

TEST_F(ForestScripts, CafeStagesBySave) {
    struct Case {
        const char* what;
        SaveState state;
        std::vector<C> shown, hidden;
        std::vector<int> dialogues;
    };
    // Tutorial_ForestCafeIntro is given in the row for Joy because quest 11 is cleared there too,
    // and the introduction 102800 would otherwise be due. Likewise Quest150_CrossRoad belongs to
    // the row where Jose has gone.
    const Case cases[] = {
        {"quest 1", {{Q(1)}, {}, {}}, {}, {C::Jose, C::Joy, C::Franky, C::LittleFuchsia}, {100401}},
        {"the cafe's introduction", {{}, {11}, {}}, {C::Jose}, {}, {102800}},
        {"introduction seen", {{}, {11}, {F::Tutorial_ForestCafeIntro}}, {}, {C::Jose}, {}},
        {"Joy rides home", {{}, {11, 135}, {F::Tutorial_ForestCafeIntro}}, {C::Joy}, {C::Vezez}, {116640}},
        {"Franky waits", {{}, {106}, {}}, {C::Franky}, {}, {}},
        {"150 on offer", {{}, {149}, {}}, {C::Jose}, {}, {}},
        {"the festival day", {{Q(150)}, {149}, {F::Quest150_CrossRoad}}, {}, {C::Jose}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Play("ForestCafe", c.state), nullptr);
        for (C type : c.shown) EXPECT_TRUE(Shown(type)) << engine::EnumName(type);
        for (C type : c.hidden) EXPECT_FALSE(Shown(type)) << engine::EnumName(type);
        // The whole list must match, so the introduction playing alongside Joy's ride would fail
        // that row.
        EXPECT_EQ(Chains(c.dialogues.empty() ? 1.5f : 12.0f), c.dialogues);
    }
}

TEST_F(ForestScripts, TitleShowLocksOnlyWithTheHud) {
    StoryTrigger_Base* script = Play("ForestCafe", {{}, {1}, {}});
    ASSERT_NE(script, nullptr);
    UIGameHUD* hud = UIGameHUD::instance;
    // Hides the HUD for the first try, where the code must leave the screen unlocked.
    UIGameHUD::instance = nullptr;
    script->OnTriggerEvent("ShowGameTitle", TriggerSource::Story);
    ASSERT_NE(UIStory::instance, nullptr);
    EXPECT_FALSE(UIStory::instance->IsUILock());
    // Put back before the second try, which sends the same code and now expects the lock.
    UIGameHUD::instance = hud;
    script->OnTriggerEvent("ShowGameTitle", TriggerSource::Story);
    EXPECT_TRUE(UIStory::instance->IsUILock());
}

TEST_F(ForestScripts, EveryCodeRunsCleanly) {
    // These two leave the scene: the lock they set ends with it.
    const std::set<std::string> leaving = {"RunVezezMarry", "ShowGameTitle"};
    // Both names are passed for the forest and the cafe alike. The set is only consulted for codes
    // in a scene's own table, so a name from elsewhere has no effect.
    SweepCodes("Forest", {{}, {143}, {}}, leaving);
    SweepCodes("ForestCafe", {{}, {11, 135}, {F::Tutorial_ForestCafeIntro}}, leaving);
    // The empty set means that every code of the circle must stay in the scene and free the lock
    // within its 9 s.
    SweepCodes("ForestCircle", {{}, {89}, {F::Quest89_Rebirth}}, {});
}

}  // namespace
}  // namespace story_test
