#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/store/Content.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

namespace {

std::vector<std::string> g_log;

// Receives the fixture controller's animation events.
class EventSink : public engine::Component {
public:
    void Mark(std::string what) { g_log.push_back(object()->name + ":" + what); }
    void Hit(int power) { g_log.push_back(object()->name + ":hit " + std::to_string(power)); }
    static void Describe(engine::Fields& f) {
        f.Method("Mark", &EventSink::Mark);
        f.Method("Hit", &EventSink::Hit);
    }
};
ENGINE_COMPONENT(EventSink);

// Counts the entries of its state; with `once`, only the first per animator counts.
class CountEntries : public engine::StateMachineBehaviour {
public:
    std::string label;
    bool once = false;
    int count = 0;
    void OnStateEnter(engine::Animator& animator, const std::string& state) override {
        if (once && count > 0) return;
        ++count;
        g_log.push_back(animator.object()->name + ":enter " + state + " (" + label + ")");
    }
    static void Describe(engine::BehaviourFields& f) {
        f("label", &CountEntries::label);
        f("once", &CountEntries::once);
    }
};
ENGINE_STATE_BEHAVIOUR(CountEntries);

// Plays a state from its update and notes what the state tests answer there.
class Player : public engine::Component {
public:
    std::string toPlay;
    std::vector<std::string> seen;
    void Update() override {
        auto* anim = object()->GetComponent<engine::Animator>();
        if (!toPlay.empty()) {
            anim->Play(toPlay);
            toPlay.clear();
        }
        seen.push_back(anim->currentStateName());
    }
};

class Animation : public test::EngineTest {
protected:
    Animation() {
        g_log.clear();
        engine::Content::SetRoot(test::FixturePath("content"));
        engine.SetFixedDelta(0.125f);  // exact in binary, so clip ends land on frames
    }
    ~Animation() override { engine::Content::SetRoot(HW_CONTENT_DIR); }

    engine::Animator* Hero(const std::string& name = "Hero") {
        engine::Object* o = Make(name);
        o->AddComponent<EventSink>();
        auto* anim = o->AddComponent<engine::Animator>();
        EXPECT_TRUE(anim->SetController("Test/Hero"));
        return anim;
    }
};

TEST_F(Animation, PlayTakesEffectAtTheAnimationUpdateOfTheFrame) {
    engine::Animator* anim = Hero();
    auto* player = anim->object()->AddComponent<Player>();
    Step();
    player->toPlay = "Walk_Left";
    Step(2);
    // The update that played still saw the old state; the next frame sees the new one.
    EXPECT_EQ(player->seen, (std::vector<std::string>{"Idle_Stop", "Idle_Stop", "Walk_Left"}));
    EXPECT_TRUE(anim->IsInState("Walk_Left"));
    EXPECT_FALSE(anim->IsInState("Idle_Stop"));
    // Playing the running state keeps it running (no new entry).
    anim->Play("Walk_Left");
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"Hero:idle-start", "Hero:enter Walk_Left (walk)"}));
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.375f);
}

TEST_F(Animation, ClipEndsMoveToTheNextStateWithEventsOnTheWay) {
    engine::Animator* anim = Hero();
    anim->Play("Swing");
    struct Expect {
        int frame;
        const char* state;
        float time;
    };
    const Expect table[] = {
        {1, "Swing", 0.125f},    {3, "Swing", 0.375f},         // the hit at 0.3 falls in frame 3
        {4, "Swing_End", 0.0f},  {6, "Swing_End", 0.125f},     // half speed: 0.25 s of clip takes 0.5 s
        {8, "Idle_Stop", 0.0f},  {9, "Idle_Stop", 0.125f},
    };
    int frame = 0;
    for (const Expect& e : table) {
        Step(e.frame - frame);
        frame = e.frame;
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(anim->currentStateName(), e.state);
        EXPECT_FLOAT_EQ(anim->stateTime(), e.time);
        if (frame == 3) {
            EXPECT_EQ(g_log, (std::vector<std::string>{"Hero:enter Swing (swing)", "Hero:hit 7"}));
        }
    }
    EXPECT_EQ(g_log.back(), "Hero:idle-start");

    // A faster animator carries the time past the clip's end into the next state.
    g_log.clear();
    anim->speed = 1.5f;
    anim->Play("Swing");
    Step(3);  // 3 x 0.1875 = 0.5625 of a 0.5 clip: 0.0625 over, 0.0417 s, at 0.75 clip rate
    EXPECT_EQ(anim->currentStateName(), "Swing_End");
    EXPECT_NEAR(anim->stateTime(), 0.03125f, 1e-5f);
    // The once-gated behaviour counted its first entry only.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Hero:hit 7"}));

    // A clip without a next state holds its end.
    anim->Play("Sleep");
    Step(40);
    EXPECT_EQ(anim->currentStateName(), "Sleep");
    EXPECT_FLOAT_EQ(anim->stateTime(), 2.0f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.0f);
}

TEST_F(Animation, LoopingEventsFramesAndSpeedParameters) {
    engine::Animator* anim = Hero();
    auto* sprite = anim->object()->AddComponent<engine::SpriteRenderer>();
    Step(3);
    EXPECT_EQ(sprite->sprite, "Hero_Idle_0");
    Step(1);
    EXPECT_EQ(sprite->sprite, "Hero_Idle_1");
    Step(12);  // two seconds in all: the start event fires at 0, 1 and 2
    EXPECT_EQ(g_log, (std::vector<std::string>{"Hero:idle-start", "Hero:idle-half", "Hero:idle-start", "Hero:idle-half",
                                               "Hero:idle-start"}));
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);

    anim->SetFloat("SpeedMultiply", 2);
    EXPECT_FLOAT_EQ(anim->GetFloat("SpeedMultiply"), 2);
    anim->Play("Walk_Left");
    Step(1);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f);
    anim->speed = 0.5f;
    Step(1);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.375f);
}

TEST_F(Animation, BehavioursAreOwnedByEachAnimator) {
    engine::Animator* a = Hero("A");
    engine::Animator* b = Hero("B");
    for (int round = 0; round < 2; ++round) {
        a->Play("Swing");
        b->Play("Swing");
        Step(9);  // through the swing and back to idle
    }
    int entries = 0;
    for (auto& line : g_log)
        if (line.find("enter Swing") != std::string::npos) ++entries;
    EXPECT_EQ(entries, 2);  // one per animator, though each entered twice
}

TEST_F(Animation, UnknownStatesAndControllersLogOnceAndChangeNothing) {
    engine::Animator* anim = Hero();
    Step();
    engine::LogCapture log;
    anim->Play("Nope");
    anim->Play("Nope");
    Step();
    EXPECT_EQ(anim->currentStateName(), "Idle_Stop");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no state \"Nope\""));

    log.Clear();
    EXPECT_FALSE(anim->SetController("Test/Missing"));
    EXPECT_FALSE(anim->SetController("Test/Missing"));
    EXPECT_FALSE(anim->SetController("Test/Broken"));
    EXPECT_FALSE(anim->SetController("../scenes/Room"));
    EXPECT_EQ(anim->currentStateName(), "Idle_Stop");
    EXPECT_EQ(anim->controllerPath(), "Test/Hero");
    EXPECT_TRUE(log.Contains("no controller \"Test/Missing\""));
    EXPECT_TRUE(log.Contains("Test/Broken: not a controller"));
    EXPECT_TRUE(log.Contains("refused path"));

    // Swapping by path starts the new controller in its default state.
    EXPECT_TRUE(anim->SetController("Test/Fox"));
    EXPECT_EQ(anim->currentStateName(), "Fox_Idle");
    EXPECT_TRUE(anim->HasState("Idle_Stop"));
    EXPECT_FALSE(anim->HasState("Swing"));
    EXPECT_FLOAT_EQ(anim->GetFloat("SpeedMultiply"), 0);  // not a parameter of this one (logged)
}

TEST_F(Animation, ContentSetsTheControllerAndEventsNeedAReceiver) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Mute", "components": [
        {"type": "Animator", "controller": "Test/Hero", "speed": 2}]}]})"));
    auto* anim = engine.Find("Mute")->GetComponent<engine::Animator>();
    EXPECT_FLOAT_EQ(anim->speed, 2);
    EXPECT_EQ(anim->currentStateName(), "Idle_Stop");
    engine::LogCapture log;
    Step(4);
    // No component takes the events: logged once, nothing else happens.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("event Mark"));
}

}  // namespace
