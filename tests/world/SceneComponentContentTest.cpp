// The scene components as the game's own scenes place them: the gates and
// tap zones of Home with its fireplace, Daisy's rebirth in ForestCircle, the
// festival decorations of VillageEnter and the ball kicker of BallPlay.
#include <gtest/gtest.h>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/store/Content.h"
#include "support/EngineTest.h"
#include "world/Actor_Base.h"
#include "world/Effect_DaisyRebirth.h"
#include "world/Effect_FestivalDeco.h"
#include "world/FirePlaceTrigger.h"
#include "world/ActionTriggers.h"

namespace {

// Runs against the real content folder instead of scenes written in the test. Object names, child
// paths and counts used below come from that content, so editing a scene can break a test here
// without any code change.
class GameScenes : public test::EngineTest {
protected:
    GameScenes() {
        engine::Content::SetRoot(HW_CONTENT_DIR);
        engine::Layers::LoadTable();
        // The recording is shared by all tests in the process; clearing it makes Plays count this
        // test's sounds alone.
        engine::Audio::ClearRecorded();
    }
    // The selected actor is a static pointer and would otherwise still name an object of this
    // test's scene in the next test.
    ~GameScenes() override { Actor_Base::curSelectedActor = nullptr; }

    // A tap on a world point (the scenes' camera shows 100 pixels a unit around the centre).
    void TapAt(engine::Vec3 world) {
        // The world origin lands on the screen centre (640, 360), and the point (1, -2) on (740,
        // 160).
        engine::Input::InjectTap({640 + world.x * 100, 360 + world.y * 100});
        Step(2);
    }
    // Looks at root objects only and returns null when nothing matches. The callers use the result
    // directly, so a renamed object crashes the test instead of failing an expectation.
    engine::Object* Top(const std::string& name) {
        for (engine::Object* o : engine.Roots())
            if (o->name == name) return o;
        return nullptr;
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& r : engine::Audio::Recorded()) n += r.clip == clip;
        return n;
    }
    // Captures from before the scene loads, so complaints made while loading are also turned into
    // failures at the end of each test.
    engine::LogCapture log;
};

TEST_F(GameScenes, HomeGatesItsPropsAndTapsTheFireplaceAndTheDoor) {
    ASSERT_TRUE(engine.LoadSceneNow("Home"));
    GameSaveData* save = GameSaveData::instance;
    ASSERT_NE(save, nullptr);
    // Set between the load and the first step, because the gates read the quest list in that step
    // and do not look again.
    save->QuestData.listQuestInfo = {{1, "", ""}};  // the first quest runs; the bean quest does not
    Step();
    EXPECT_TRUE(Top("Letter")->activeSelf());
    EXPECT_FALSE(Top("BeanBasket")->activeSelf());
    StepSeconds(1.5f);  // the HUD's fade-in

    engine::Object* fireplace = Top("FirePlace");
    auto* fire = fireplace->GetComponent<FirePlaceTrigger>();
    engine::Object* glow = fireplace->Find("Fire/FireLight");
    auto* light = glow->GetComponent<engine::Light>();
    EXPECT_FALSE(fire->isEnable);  // the fire is out until the player lights it
    EXPECT_FALSE(glow->activeSelf());
    TapAt(fireplace->position());
    // The light changes gradually, so the wait lets it settle before its intensity is read.
    StepSeconds(1.2f);
    EXPECT_TRUE(fire->isEnable);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_GT(light->intensity, 0.5f);
    EXPECT_EQ(Plays("Torch"), 1);
    KM_GameManager::instance->currentWeather = WeatherType::Rain;
    TapAt(fireplace->position());
    StepSeconds(1.2f);
    EXPECT_TRUE(fire->isEnable);  // it cannot be put out in the rain either
    // The weather has to be cleared again, or the next tap would be refused like the last one and
    // the fire would stay lit.
    KM_GameManager::instance->currentWeather = WeatherType::None;
    TapAt(fireplace->position());
    StepSeconds(1.2f);
    EXPECT_FALSE(fire->isEnable);
    EXPECT_NEAR(light->intensity, 0, 1e-4f);

    engine::Object* door = Top("RoomDoor");
    TapAt(door->position());
    EXPECT_FALSE(door->GetComponent<SceneChange_Trigger>()->bTrigger);  // the Room shortcut is locked
    // The same tap on the same door now goes through, so the unlocked shortcut is the difference
    // between the two results.
    save->UnlockShorcut(ShortcutType::Room);
    StepSeconds(1.1f);
    TapAt(door->position());
    EXPECT_TRUE(door->GetComponent<SceneChange_Trigger>()->bTrigger);
    EXPECT_TRUE(GameLoader::instance->IsChangingScene());
    EXPECT_EQ(Plays("DoorOpen"), 1);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(GameScenes, ForestCircleStagesDaisysRebirth) {
    ASSERT_TRUE(engine.LoadSceneNow("ForestCircle"));
    Step();
    auto* rebirth = engine.FindObjectOfType<Effect_DaisyRebirth>();
    ASSERT_NE(rebirth, nullptr);
    auto* floor = rebirth->floorEffect->GetComponent<engine::ParticleSystem>();
    auto* ray = rebirth->godRay->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(floor->material.GetColor("_TintColor").a, 0);
    EXPECT_FALSE(rebirth->daisySprite->object()->activeSelf());

    rebirth->OnBrightFloor(0);
    rebirth->StartGodRay();
    StepSeconds(2.2f);
    EXPECT_FLOAT_EQ(floor->material.GetColor("_TintColor").a, 0.5f);
    // That makes 5.3 s since the ray started, just past the middle of its ten seconds, where the
    // daisy and its light are switched on.
    StepSeconds(3.1f);
    EXPECT_TRUE(rebirth->daisySprite->object()->activeSelf());
    EXPECT_TRUE(rebirth->pointLight->object()->activeSelf());
    // The wait lets each step finish before the next begins. A step that is replaced early adds
    // nothing, and the sum would stay below 3 x 0.15 = 0.45.
    for (int i = 0; i < 3; ++i) {
        rebirth->OnIncreaseFloorEffectBrightness();
        StepSeconds(0.3f);
    }
    EXPECT_NEAR(rebirth->curFloorEffectAlpha, 0.45f, 1e-5f);
    // Brings the total to about 11.2 s, beyond the ray's ten seconds, so its alpha has reached the
    // full 1.
    StepSeconds(5);
    EXPECT_FLOAT_EQ(ray->material.GetColor("_TintColor").a, 1);
    EXPECT_EQ(Plays("Twinkle"), 1);
    EXPECT_EQ(Plays("PowerUpBig"), 1);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(GameScenes, VillageEnterShowsItsFestivalDecorations) {
    ASSERT_TRUE(engine.LoadSceneNow("VillageEnter"));
    Step();
    auto* deco = engine.FindObjectOfType<Effect_FestivalDeco>();
    ASSERT_NE(deco, nullptr);
    ASSERT_EQ(deco->listTargetEffect.size(), 3u);
    for (auto& d : deco->listTargetEffect) EXPECT_FALSE(d->activeSelf());
    deco->ActivateDeco();
    StepSeconds(4);
    int parts = 0;
    for (auto& d : deco->listTargetEffect) {
        EXPECT_TRUE(d->activeSelf());
        for (engine::Object* p : d->children()) {
            EXPECT_TRUE(p->activeSelf());
            EXPECT_EQ(p->GetComponent<engine::SpriteRenderer>()->material.color().a, 1.0f);
            ++parts;
        }
    }
    // The total also guards the loops above, which would pass without checking anything if the
    // decorations had no children.
    EXPECT_EQ(parts, 10);
    EXPECT_EQ(Plays("Bell"), 1);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(GameScenes, BallPlayKeepsTheBallBouncing) {
    ASSERT_TRUE(engine.LoadSceneNow("BallPlay"));
    StepSeconds(20);
    // Twenty seconds at that pace give about 11 kicks, so 8 leaves room for variation but fails if
    // the kicking stops midway.
    EXPECT_GE(Plays("Ball"), 8);  // about one kick every 1.7 s
    engine::Object* ball = Top("Ball");
    // The height and side limits catch a ball that fell past the kicker or drifted away while the
    // sounds went on.
    EXPECT_GT(ball->position().y, -2.2f);
    EXPECT_LT(std::abs(ball->position().x), 3);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

}  // namespace
