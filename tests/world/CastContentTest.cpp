#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "support/EngineTest.h"
#include "world/Actor_Normal.h"
#include "world/DepthMover.h"

namespace {

using CT = CharacterType;

// Every state a scene script, field game, action order or cafe step plays on
// a character, spelled as the scripts spell it. One row per (character, state).
struct StateRow {
    CT who;
    const char* state;
};
const StateRow kPlayedStates[] = {
    {CT::Vezez, "Crying"}, {CT::Vezez, "FarmBean"}, {CT::Vezez, "HandsUp"}, {CT::Vezez, "Sleep"},
    {CT::Vezez, "Start_Cooking"}, {CT::Vezez, "Touch"}, {CT::Vezez, "Swing Ready"}, {CT::Vezez, "Swing"},
    {CT::Vezez, "Fishing_Hook"}, {CT::Vezez, "Fishing_Empty"}, {CT::Vezez, "Fish_Catch"}, {CT::Vezez, "Sit_Down"},
    {CT::Voza, "Cough2"}, {CT::Voza, "Crying"}, {CT::Voza, "FarmBean"}, {CT::Voza, "Sleep"}, {CT::Voza, "Cast_Right"},
    {CT::Voza, "Tea"}, {CT::Voza, "Farming"}, {CT::Voza, "FarmThrow"}, {CT::Voza, "Play_Mandolin"},
    {CT::Voza, "Swing Ready"}, {CT::Voza, "Swing"}, {CT::Voza, "Fishing_Hook"}, {CT::Voza, "Fishing_Empty"},
    {CT::Voza, "Fish_Catch"}, {CT::Voza, "Sit_Down"},
    {CT::Jose, "Sleep"}, {CT::Jose, "Sit_Down"},
    {CT::Coco, "Tambourin"},
    {CT::Fuchsia, "Cast_Left"}, {CT::Fuchsia, "Cast_Right"}, {CT::Fuchsia, "Cry"}, {CT::Fuchsia, "Farming"},
    {CT::Fuchsia, "Sleep"}, {CT::Fuchsia, "Spell_Start"}, {CT::Fuchsia, "Hide"}, {CT::Fuchsia, "Sit_Down"},
    {CT::Jean, "Drawing"}, {CT::Jean, "Drawing_End"}, {CT::Jean, "Sit_Down"},
    {CT::Anne, "GuitarLoop"},
    {CT::Franky, "Sob"}, {CT::Franky, "Eat"},
    {CT::Micheal, "Stand_Up"}, {CT::Micheal, "Crying"},
    {CT::Jack, "Juggling"}, {CT::Jack, "Balloon_Stand"}, {CT::Jack, "Balloon_Fly"}, {CT::Jack, "Surprised"},
    {CT::Jack, "Eat"}, {CT::Jack, "Hurt"}, {CT::Jack, "Recovered"},
    {CT::Edward, "Balloon_Stand"}, {CT::Edward, "Balloon_Fly"}, {CT::Edward, "Work"}, {CT::Edward, "Sleep"},
    {CT::Edward, "Sleep_WakeUp"},
    {CT::Ruby, "Sleep"},
    {CT::Chichi, "Throw_Carrot"}, {CT::Chichi, "Throw_Potato"}, {CT::Chichi, "Farming"}, {CT::Chichi, "Flute"},
    {CT::Chichi, "Stop_Left"}, {CT::Chichi, "Stop_Right"}, {CT::Chichi, "Idle_01"}, {CT::Chichi, "Idle_02"},
    {CT::Daisy, "Cough"}, {CT::Daisy, "Cough2"}, {CT::Daisy, "Cough3"}, {CT::Daisy, "Sleep"},
    {CT::Daisy, "Sit_Down2"}, {CT::Daisy, "Sit_Down_CloseEye"}, {CT::Daisy, "Spell_Phase_01"},
    {CT::Daisy, "Spell_Phase_02"}, {CT::Daisy, "Spell_Type02"}, {CT::Daisy, "EndingHug"}, {CT::Daisy, "Sit_Down"},
    {CT::Baron, "Flask_Stop"}, {CT::Baron, "Flask_Open"},
    {CT::Vivi, "SitDown"},
    {CT::Joy, "VezezRide_WalkLeft"}, {CT::Joy, "VezezRide_Stop"}, {CT::Joy, "VezezRide_GrabFruit"},
    {CT::LittleFuchsia, "Sad_Stand"}, {CT::LittleFuchsia, "Sad_Walk_Left"}, {CT::LittleFuchsia, "Sad_Walk_Right"},
    {CT::LittleFuchsia, "MagicLoop"}, {CT::LittleFuchsia, "MagicLoop2"}, {CT::LittleFuchsia, "Sad_Sit_Down"},
    {CT::LittleFuchsia, "Sit_Down"},
    {CT::Yoyo, "IdleBed_01"}, {CT::Yoyo, "IdleBed_02"}, {CT::Yoyo, "IdleBed_Cough"},
    {CT::Zoredo, "Crying"}, {CT::Zoredo, "Crying2"},
    {CT::Voza_Npc, "Crying"}, {CT::Voza_Npc, "Play_Mandolin"},
    {CT::Vezez_Npc, "HandsUp"}, {CT::Vezez_Npc, "Crying"},
};

// The townspeople and the heroes' townsperson forms: every character but the two heroes.
std::vector<CT> Townspeople() {
    std::vector<CT> cast;
    for (const engine::EnumEntry& e : engine::EnumEntries<CT>()) {
        const auto type = static_cast<CT>(e.value);
        if (type == CT::None || type == CT::NpcMax || type == CT::Max || !Actor_Base::IsNpcActor(type)) continue;
        cast.push_back(type);
    }
    return cast;
}

std::string TemplatePath(CT type) { return "Prefabs/Actor/" + engine::EnumName(type); }

class Cast : public test::EngineTest {
protected:
    Cast() { engine::Layers::LoadTable(); }  // the game's layers, as the executable reads them
    ~Cast() override { Actor_Base::curSelectedActor = nullptr; }
};

// Built like the heroes: a walking actor of its own character type, tapped as a
// townsperson, a collider the overlay anchors its bubble on, the shadows the
// scripts switch, and a depth that follows its height.
TEST_F(Cast, EveryTownspersonHasACleanTemplate) {
    engine::LogCapture log;
    const std::vector<CT> cast = Townspeople();
    ASSERT_EQ(cast.size(), 21u);  // Jose to Zoredo and the two townsperson forms
    for (CT type : cast) {
        SCOPED_TRACE(TemplatePath(type));
        engine::Object* o = engine::Instantiate(TemplatePath(type));
        ASSERT_NE(o, nullptr);
        auto* actor = o->GetComponent<Actor_Normal>();
        ASSERT_NE(actor, nullptr);
        EXPECT_EQ(actor->characterType, type);
        EXPECT_EQ(o->layerName(), "NPCActor");
        auto* box = o->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_GT(box->size.y, 0.0f);  // the bubble stands above the collider's top
        EXPECT_NE(o->GetComponent<DepthMover>(), nullptr);
        EXPECT_NE(o->GetComponent<engine::Animator>(), nullptr);
        ASSERT_NE(o->Find("Shadow"), nullptr);
        EXPECT_TRUE(o->Find("Shadow")->activeSelf());
        for (const char* other : {"Shadow_Sit", "Shadow_Sleep", "Shadow_Hurt"}) {
            ASSERT_NE(o->Find(other), nullptr) << other;
            EXPECT_FALSE(o->Find(other)->activeSelf()) << other;
        }
        for (const char* s : {"Idle_Stop", "Walk_Left", "Walk_Right", "Idle_01", "Idle_02", "Idle_03", "Idle_04"})
            EXPECT_TRUE(actor->HasAnimation(s)) << s;  // what every walker plays by itself
        if (type == CT::Chichi) {  // the field throwers play the throw's sound from this child
            engine::Object* sound = o->Find("ThrowingSound");
            ASSERT_NE(sound, nullptr);
            EXPECT_NE(sound->GetComponent<engine::AudioSource>(), nullptr);
        }
        engine.Destroy(o);
    }
    Step(3);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

TEST_F(Cast, EveryPlayedStateIsInItsCharactersController) {
    std::map<CT, std::vector<const char*>> byCharacter;
    for (const StateRow& row : kPlayedStates) byCharacter[row.who].push_back(row.state);
    engine::LogCapture log;
    for (const auto& [type, states] : byCharacter) {
        SCOPED_TRACE(TemplatePath(type));
        engine::Object* o = engine::Instantiate(TemplatePath(type));
        ASSERT_NE(o, nullptr);
        auto* actor = o->GetComponent<Actor_Base>();
        ASSERT_NE(actor, nullptr);
        for (const char* s : states) EXPECT_TRUE(actor->HasAnimation(s)) << s;
        engine.Destroy(o);
    }
    Step(3);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

// While quests dress the heroes in another character's set, scripts and field
// games still play the heroes' own states on them.
TEST_F(Cast, CostumesHoldTheStatesOfTheHeroWhoWearsThem) {
    struct Case {
        CT hero;
        const char* costume;
    };
    const Case cases[] = {
        {CT::Vezez, "Textures/Sprite/Raccoon/Sprite_Raccoon_Ani"},
        {CT::Voza, "Textures/Sprite/Daisy/Sprite_Daisy_Ani"},
        {CT::Vezez, "Textures/Sprite/Daisy/Sprite_Daisy_Ani"},
        {CT::Voza, "Textures/Sprite/Fuchsia/Sprite_Fuchsia_Ani"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EnumName(c.hero) << " in " << c.costume);
        engine::Object* o = engine::Instantiate(TemplatePath(c.hero));
        ASSERT_NE(o, nullptr);
        auto* animator = o->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->SetController(c.costume));
        for (const StateRow& row : kPlayedStates) {
            if (row.who != c.hero) continue;
            EXPECT_TRUE(animator->HasState(row.state)) << row.state;
        }
        engine.Destroy(o);
    }
    Step(3);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

// The throwers wait for their ready state before the next throw, and a swing
// waits for "Swing Ready": a one-shot motion must come back by itself.
TEST_F(Cast, OneShotMotionsReturnToTheirReadyState) {
    struct Case {
        CT who;
        const char* played;
        const char* backTo;
    };
    const Case cases[] = {
        {CT::Chichi, "Throw_Carrot", "Idle_Stop"},  // before the thrower's next 3 s wait ends
        {CT::Chichi, "Throw_Potato", "Idle_Stop"},
        {CT::Voza, "FarmThrow", "Farming"},  // Voza's thrower throws only from "Farming"
        {CT::Vezez, "Swing", "Swing Ready"},
        {CT::Voza, "Fishing_Hook", "Idle_Stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EnumName(c.who) << " " << c.played);
        engine::Object* o = engine::Instantiate(TemplatePath(c.who));
        ASSERT_NE(o, nullptr);
        auto* actor = o->GetComponent<Actor_Base>();
        actor->PlayAnimation(c.played);
        Step();
        EXPECT_TRUE(actor->IsPlayingAnimation(c.played));
        StepSeconds(2.9f);
        EXPECT_TRUE(actor->IsPlayingAnimation(c.backTo));
        engine.Destroy(o);
        Step();
    }
}

}  // namespace
