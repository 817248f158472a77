// The script kit: the shared predicates and once-only guards over save
// states, a script's own code table, walk and placement lists, the
// blackout, the glide, light ramps, the turn-taking of the script's
// dialogues, and a small script read as (save) -> (stage, dialogues, flags).
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "story/DirectorTestSupport.h"
#include "story/SceneScriptTestSupport.h"

namespace director_test {
namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr float kFrame = 1.0f / 60;

// A small scene script written with the kit.
class KitScript : public StoryTrigger_Base {
public:
    using StoryTrigger_Base::Blackout;
    using StoryTrigger_Base::BlendLight;
    using StoryTrigger_Base::IsQuestOnOffer;
    using StoryTrigger_Base::FindAnchor;
    using StoryTrigger_Base::GlideToAnchor;
    using StoryTrigger_Base::IsFestivalDay;
    using StoryTrigger_Base::IsFestivalDecoTime;
    using StoryTrigger_Base::IsJoseAway;
    using StoryTrigger_Base::IsQuestOpen;
    using StoryTrigger_Base::OnceByQuestMarker;
    using StoryTrigger_Base::OnceBySpecialEvent;
    using StoryTrigger_Base::OnShowStory_Custom;
    using StoryTrigger_Base::OnShowStroy_ID;
    using StoryTrigger_Base::PlaceActors;
    using StoryTrigger_Base::ShowActors;
    using StoryTrigger_Base::WalkActors;

    bool stage = true;                 // false: OnStart leaves the scene alone
    std::vector<std::string> heard;    // what the own codes did

    void OnStart() override {
        StoryTrigger_Base::OnStart();
        if (!stage) return;
        // The NPC quest 9301 on offer: Voza waits at the anchor, and its dialogue plays once.
        if (IsQuestOnOffer(9301) && OnceBySpecialEvent(F::Quest113_YoYoTalk)) {
            PlaceActors({{C::Voza, "Pos_01", "Wave"}});
            OnShowStroy_ID(990301, 0.5f);
        }
        // Quest 9001's first visit: a second dialogue in the same start.
        if (OnceByQuestMarker(9001, "@Kit")) OnShowStroy_ID(990311, 0);
        if (IsFestivalDay()) ShowActors({C::Vezez}, false);
    }

    const StoryCodeTable& Codes() const override {
        static const StoryCodeTable table = MakeStoryCodes<KitScript>({
            {"KitChainA", [](KitScript& s) { s.heard.push_back("A"); }},
            {"KitChainB", &KitScript::OnChainB},
            {"ApearCoco", nullptr},  // known here, and nothing to do
        });
        return table;
    }

    void OnChainB() { heard.push_back("B"); }
};

using story_test::SaveState;

class ScriptKit : public DirectorTest {
protected:
    void Boot(bool stage = true) {
        script = BootSceneWith<KitScript>();
        script->stage = stage;
        for (auto [kind, file] : {std::pair{JsonDataType::NpcQuest, "NpcQuest"}, {JsonDataType::Story, "Story"}}) {
            const std::string path = std::string("story/kit/") + file + ".json";
            if (!TableData::instance->GetStoryFromItemID(990301))
                ASSERT_TRUE(TableData::instance->LoadDocument(kind, test::ReadFixture(path), path)) << path;
        }
    }

    std::vector<int> PlayDialogues(float seconds) {
        return story_test::PlayDialogues(panel, seconds, [this] { Step(); });
    }

    void SetSave(const SaveState& state) { save->QuestData = state.Record(); }

    int FlagCount(F flag) const {
        const auto& flags = save->QuestData.listSpecialEvent;
        return static_cast<int>(std::count(flags.begin(), flags.end(), flag));
    }

    KitScript* script = nullptr;
};


TEST_F(ScriptKit, SharedPredicatesBySaveState) {
    Boot(false);
    Step();
    struct Case {
        const char* what;
        SaveState state;
        bool festival, joseAway, deco, offer9301, open9301, offer9302;
    };
    const Case cases[] = {
        {"new game", {}, false, false, false, true, true, false},
        {"150 running, no crossroad yet", {{{150}}, {}, {}}, false, false, false, true, true, false},
        {"festival day", {{{150}}, {}, {F::Quest150_CrossRoad}}, true, true, false, true, true, false},
        {"crossroad flag, 150 not running", {{}, {}, {F::Quest150_CrossRoad}}, false, false, false, true, true, false},
        {"after the festival", {{}, {150}, {F::Quest150_CrossRoad}}, false, false, false, true, true, false},
        {"51 cleared, 52 not", {{}, {51}, {}}, false, true, false, true, true, false},
        {"52 cleared too", {{}, {51, 52}, {}}, false, false, false, true, true, false},
        {"149 running", {{{149}}, {}, {}}, false, true, false, true, true, false},
        {"140 cleared", {{}, {140}, {}}, false, false, true, true, true, false},
        {"140 and 150 cleared", {{}, {140, 150}, {}}, false, false, false, true, true, false},
        {"9301 running", {{{9301}}, {}, {}}, false, false, false, true, false, false},
        {"9301 cleared", {{}, {9301}, {}}, false, false, false, false, false, false},
        {"9302's need met", {{}, {9001}, {}}, false, false, false, true, true, true},
        {"9302 running", {{{9302}}, {9001}, {}}, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSave(c.state);
        EXPECT_EQ(script->IsFestivalDay(), c.festival);
        EXPECT_EQ(script->IsJoseAway(), c.joseAway);
        EXPECT_EQ(script->IsFestivalDecoTime(), c.deco);
        EXPECT_EQ(script->IsQuestOnOffer(9301), c.offer9301);
        EXPECT_EQ(script->IsQuestOpen(9301), c.open9301);
        EXPECT_EQ(script->IsQuestOnOffer(9302), c.offer9302);
        EXPECT_EQ(script->IsQuestOpen(9302), c.offer9302 && c.state.playing.empty());
    }
}

TEST_F(ScriptKit, OnceOnlyGuardsAnswerTrueOnceAndRecordIt) {
    Boot(false);
    Step();
    struct Case {
        const char* what;
        SaveState state;
        bool marker, flag;        // the first answers
        std::string eventValue;   // quest 9001's event value after both tries
    };
    const Case cases[] = {
        {"quest running, nothing recorded", {{{9001}}, {}, {}}, true, true, "@Kit"},
        {"quest not running", {{}, {}, {}}, false, true, ""},
        {"quest cleared", {{}, {9001}, {}}, false, true, ""},
        {"flag already set", {{{9001}}, {}, {F::Quest89_RabbitHome}}, true, false, "@Kit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSave(c.state);
        EXPECT_EQ(script->OnceByQuestMarker(9001, "@Kit"), c.marker);
        EXPECT_FALSE(script->OnceByQuestMarker(9001, "@Kit"));
        EXPECT_EQ(script->OnceBySpecialEvent(F::Quest89_RabbitHome), c.flag);
        EXPECT_FALSE(script->OnceBySpecialEvent(F::Quest89_RabbitHome));
        EXPECT_EQ(FlagCount(F::Quest89_RabbitHome), 1);
        const QuestInfo* quest = save->GetPlayingQuest(9001);
        EXPECT_EQ(quest ? quest->EventValue : "", c.eventValue);
    }
}

// A marker that begins a longer one already recorded counts as recorded.
TEST_F(ScriptKit, QuestMarkerGuardIsASubstringTest) {
    Boot(false);
    Step();
    save->QuestData.listQuestInfo.push_back({9001, "", "@KitchenReturn"});
    EXPECT_FALSE(script->OnceByQuestMarker(9001, "@Kitchen"));
    EXPECT_TRUE(script->OnceByQuestMarker(9001, "@Kit2"));
    EXPECT_EQ(save->GetPlayingQuest(9001)->EventValue, "@KitchenReturn@Kit2");
}

TEST_F(ScriptKit, OwnCodesRunAfterTheCommonCodesOnAWholeMatchOnly) {
    Boot(false);
    const int listener = Listen("ApearCoco");
    Step();
    ASSERT_EQ(script->Codes().size(), 3u);
    script->OnTriggerEvent("KitChainA", TriggerSource::Story);
    script->OnTriggerEvent("KitChainB", TriggerSource::Story);
    script->OnTriggerEvent("KitChainB;1", TriggerSource::Story);   // arguments: the common codes only
    script->OnTriggerEvent("kitchaina", TriggerSource::Story);     // case counts
    script->OnTriggerEvent("ApearCoco", TriggerSource::Story);
    EXPECT_EQ(script->heard, (std::vector<std::string>{"A", "B"}));
    // Reported to the quest tracker as before.
    EXPECT_TRUE(Reported(listener));
}

TEST_F(ScriptKit, AnchorsByEitherStyleOfName) {
    Boot(false);
    Make("Pos01", script->object())->localPosition = {5, 0, 0};
    Step();
    ASSERT_NE(script->FindAnchor("Pos_01"), nullptr);
    ASSERT_NE(script->FindAnchor("Pos01"), nullptr);
    EXPECT_NE(script->FindAnchor("Pos_01"), script->FindAnchor("Pos01"));
    EXPECT_NE(script->FindAnchor("Props/Cake"), nullptr);
    EXPECT_EQ(script->FindAnchor("Pos_1"), nullptr);
    EXPECT_EQ(script->FindAnchor(""), nullptr);
    EXPECT_EQ(StoryAnchors("Pos_{0:00}", 1, 3), (std::vector<std::string>{"Pos_01", "Pos_02", "Pos_03"}));
    EXPECT_EQ(StoryAnchors("Pos{0:00}", 9, 10), (std::vector<std::string>{"Pos09", "Pos10"}));
}

TEST_F(ScriptKit, WalkAndPlacementListsActInListOrder) {
    Boot(false);
    Step();
    const float t0 = Now();
    script->PlaceActors({{C::Vezez, "Pos_01", "Sit", false}, {C::Voza, "Pos_01"}, {C::Coco, "Pos_01"}});
    EXPECT_EQ(vezez->object()->position(), (engine::Vec3{2, 1, 0}));
    EXPECT_EQ(voza->object()->position(), (engine::Vec3{2, 1.6f, 0}));  // raised by half its box
    EXPECT_EQ(vezez->What(), (std::vector<std::string>{"stop", "play Sit"}));
    EXPECT_EQ(voza->What(), std::vector<std::string>{"stop"});

    script->WalkActors({{C::Vezez, "Pos_01", 2, 0.5f, 1.5f}, {C::Voza, "Pos_01", 1.2f}, {C::Voza, "Nowhere", 3}});
    StepTo(t0 + 0.6f);
    ASSERT_EQ(voza->walks.size(), 1u);  // the missing anchor walks nowhere
    EXPECT_EQ(voza->walks[0].speed, 1.2f);
    EXPECT_NEAR(voza->walks[0].at, t0 + kFrame, 1e-4f);
    ASSERT_EQ(vezez->walks.size(), 1u);
    EXPECT_EQ(vezez->walks[0].speed, 2.0f);
    EXPECT_NEAR(vezez->walks[0].at, t0 + 0.5f, kFrame);

    script->ShowActors({C::Vezez, C::Voza}, false);
    EXPECT_FALSE(vezez->object()->activeSelf());
    EXPECT_FALSE(voza->object()->activeSelf());
}

TEST_F(ScriptKit, BlackoutWaitsDarkensHoldsRearrangesAndClears) {
    Boot(false);
    Step();
    const float t0 = Now();
    float rearrangedAt = -1;
    script->Blackout({1.0f, 1.25f, 1.5f, 1.0f, 1.2f}, [&] { rearrangedAt = Now(); });
    StepTo(t0 + 3.0f);
    ASSERT_EQ(hud->fades.size(), 2u);
    EXPECT_NEAR(hud->fades[0].at, t0 + 1.0f, kFrame);
    EXPECT_EQ(hud->fades[0].alpha, 1.0f);
    EXPECT_EQ(hud->fades[0].time, 1.25f);
    EXPECT_NEAR(rearrangedAt, t0 + 2.5f, kFrame);
    EXPECT_NEAR(hud->fades[1].at, rearrangedAt, 1e-5f);
    EXPECT_EQ(hud->fades[1].alpha, 0.0f);
    EXPECT_EQ(hud->fades[1].time, 1.0f);
    EXPECT_EQ(hud->fades[1].delay, 1.2f);
}

TEST_F(ScriptKit, GlideFollowsThePaceAndHeightCurvesAndStopsShortOfTheAnchor) {
    Boot(false);
    Step();
    engine::Object* leaf = Make("Leaf");
    leaf->localPosition = {0, 1, 0};
    engine::Object* slow = Make("Slow");
    slow->localPosition = {0, 1, 0};
    // 0 at the ends, 1 half way; and half pace throughout.
    const engine::AnimationCurve arch(std::vector<engine::Keyframe>{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    const engine::AnimationCurve half = engine::AnimationCurve::Constant(0.5f);
    script->GlideToAnchor(leaf, "Pos_01", {1.0f, 0, nullptr, &arch, 2.0f});
    script->GlideToAnchor(slow, "Pos_01", {1.0f, 0, &half, nullptr, 0});
    script->GlideToAnchor(leaf, "Nowhere", {1.0f});  // no anchor: no glide
    StepSeconds(0.5f);
    // Half way: the arch lifts the leaf by 2 over the line from (0, 1) to (2, 1).
    EXPECT_NEAR(leaf->position().x, 1.0f, 0.05f);
    EXPECT_NEAR(leaf->position().y, 3.0f, 0.1f);
    EXPECT_NEAR(slow->position().x, 0.5f, 0.05f);
    StepSeconds(1.0f);
    EXPECT_NEAR(leaf->position().x, 2.0f, 0.05f);
    EXPECT_LT(leaf->position().x, 2.0f);
    EXPECT_NEAR(slow->position().x, 1.5f, 0.05f);
    StepSeconds(1.0f);
    EXPECT_NEAR(slow->position().x, 2.0f, 0.05f);
}

TEST_F(ScriptKit, LightRampsToItsColour) {
    Boot(false);
    Step();
    auto* light = Make("Sun")->AddComponent<engine::Light>();
    light->color = engine::Color::White();
    script->BlendLight(light, engine::Color{0, 0, 1, 1}, 0.5f, 1.0f);
    script->BlendLight(nullptr, engine::Color{0, 0, 1, 1}, 0, 1.0f);
    StepSeconds(0.4f);
    EXPECT_EQ(light->color, engine::Color::White());
    StepSeconds(1.5f);
    EXPECT_EQ(light->color, (engine::Color{0, 0, 1, 1}));
}

// Two dialogues asked for in one start both play, in the order asked, and
// each one-time record is written once.
TEST_F(ScriptKit, TwoDialoguesOfOneStartPlayInTurn) {
    Boot();
    save->QuestData.listQuestInfo.push_back({9001, "", ""});
    Step();  // the start
    EXPECT_TRUE(panel->IsUILock());
    // The second request is due first, but waits for the first.
    StepTo(0.3f);
    EXPECT_EQ(panel->currentStoryID, 0);
    EXPECT_EQ(PlayDialogues(12), (std::vector<int>{990301, 990302, 990311}));
    EXPECT_EQ(script->heard, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_EQ(FlagCount(F::Quest113_YoYoTalk), 1);
    EXPECT_EQ(save->GetPlayingQuest(9001)->EventValue, "@Kit");
    // A later start in the same save plays neither again.
    script->OnStart();
    EXPECT_TRUE(PlayDialogues(3).empty());
}

// A request made while a chain of the script shows waits for its end; a free line takes its turn too.
TEST_F(ScriptKit, ALaterRequestWaitsForTheChainOnShow) {
    Boot(false);
    Step();
    script->OnShowStroy_ID(990311, 0);
    StepSeconds(0.2f);
    ASSERT_EQ(panel->currentStoryID, 990311);
    script->OnShowStory_Custom(990002, C::Voza, 0.1f);
    script->OnShowStroy_ID(990302, 0);
    // The chain, then the free line, then the last chain.
    EXPECT_EQ(PlayDialogues(9), (std::vector<int>{990311, 0, 990302}));
    EXPECT_EQ(script->heard, (std::vector<std::string>{"B", "A"}));
}

// A request dropped unfinished (its object went inactive) leaves the line.
TEST_F(ScriptKit, ADroppedRequestDoesNotHoldTheLaterOnes) {
    Boot(false);
    Step();
    script->OnShowStroy_ID(990311, 2.0f);
    StepSeconds(0.2f);
    script->object()->SetActive(false);
    script->object()->SetActive(true);
    script->OnShowStroy_ID(990302, 0);
    EXPECT_EQ(PlayDialogues(4), std::vector<int>{990302});
}

// (save) -> (stage, dialogues, flags) for the small script.
TEST_F(ScriptKit, SmallScriptStagesBySave) {
    struct Case {
        const char* what;
        SaveState state;
        bool vozaAtAnchor, vezezShown;
        std::vector<int> dialogues;
        bool flagAfter;
    };
    const Case cases[] = {
        {"new game: quest 9301 on offer", {}, true, true, {990301, 990302}, true},
        {"9301 cleared", {{}, {9301}, {}}, false, true, {}, false},
        {"flag already set, 9001 running", {{{9001}}, {}, {F::Quest113_YoYoTalk}}, false, true, {990311}, true},
        {"festival day", {{{150}}, {9301}, {F::Quest150_CrossRoad}}, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.LoadSceneFromText("Empty", R"({"objects": []})");
        Boot();
        SetSave(c.state);
        const engine::Vec3 vozaFrom = voza->object()->position();
        Step();
        EXPECT_EQ(!(voza->object()->position() == vozaFrom), c.vozaAtAnchor);
        EXPECT_EQ(vezez->object()->activeSelf(), c.vezezShown);
        EXPECT_EQ(PlayDialogues(10), c.dialogues);
        EXPECT_EQ(FlagCount(F::Quest113_YoYoTalk), c.flagAfter ? 1 : 0);
    }
}

}  // namespace
}  // namespace director_test

namespace story_test {
namespace {

class SceneScripts : public SceneScriptTest {};

// The save state is in place for the scene's boot (the heroes' costumes
// follow the quests) and stays for its start.
TEST_F(SceneScripts, TheSaveStateIsInPlaceForTheBootAndTheStart) {
    const std::string raccoon = "Textures/Sprite/Raccoon/Sprite_Raccoon_Ani";
    auto costume = [] { return Actor(CharacterType::Vezez)->object()->GetComponent<engine::Animator>()->controllerPath(); };
    Play("ForestMushroom", {{{1, "", "@ForestMushroom"}}, {119}, {SpecialEventType::Quest89_RabbitHome}});
    ASSERT_NE(Actor(CharacterType::Vezez), nullptr);
    EXPECT_EQ(costume(), raccoon);
    EXPECT_TRUE(GameSaveData::instance->HasQuestEventValue(1, "@ForestMushroom"));
    EXPECT_TRUE(Flag(SpecialEventType::Quest89_RabbitHome));
    EXPECT_TRUE(Shown(CharacterType::Vezez));
    // A second scene of the test starts from its own state.
    Play("ForestMushroom", {});
    EXPECT_NE(costume(), raccoon);
    EXPECT_FALSE(Flag(SpecialEventType::Quest89_RabbitHome));
    EXPECT_TRUE(PlayDialogues(1).empty());
}

}  // namespace
}  // namespace story_test
