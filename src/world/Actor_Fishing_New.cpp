/*
 * Runs a cast from the tap to the reward. Selecting the fisher tests for a fish at the hook point,
 * and a miss only plays the empty cast and the ripple. A hit sorts the catch by object name,
 * stores the prop's size in scale and starts a routine that waits for the pull, throws the prop
 * and grants the catch. The kind travels to that routine as flags, while the size is read from the
 * shared field after the wait.
 */
#include "world/Actor_Fishing_New.h"

#include "core/GameEnums.h"
#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "screens/UIUtility.h"
#include "story/UICharacter.h"
#include "world/FieldCatch.h"
#include "world/FishCatch.h"

ENGINE_COMPONENT(Actor_Fishing_New);

namespace {

constexpr float kCastSeconds = 1;      // at most one cast a second
constexpr float kHookReach = 0.6f;
constexpr float kCaughtFishLeft = 0.2f;
constexpr float kPullSeconds = 0.48f;  // from the hook to the prop flying out
constexpr int kRainbowFish = 300701;
constexpr int kWoodAmount = 2;
constexpr int kLineCatch = 54, kLineBig = 57, kLineWood = 68;
const engine::Vec2 kLineOffset{0, 30};
const engine::Vec3 kLabelOffset{-10, 30, 0};

}  // namespace

void Actor_Fishing_New::OnSelected() {
    Actor_Normal::OnSelected();
    float now = engine::Time::timeSinceLevelLoad();
    // The base call has already made the selection, so a refused cast still selects the fisher. As
    // hookingDelay starts at 0, the first second after the scene loads allows no cast either.
    if (now - hookingDelay <= kCastSeconds) return;
    hookingDelay = now;
    ProcessFishHook();
}

void Actor_Fishing_New::ProcessFishHook() {
    engine::Object* hitPos = object()->Find("Hit_Pos");
    engine::Collider2D* fish =
        hitPos ? engine::Physics2D::OverlapCircle(hitPos->position().xy(), kHookReach, engine::Layers::Mask({"FishObject"}))
               : nullptr;
    if (!fish) {
        PlayAnimation("Fishing_Empty");
        StartRoutine(IE_BlinckWater());
        return;
    }
    if (engine::AudioSource* sound = catchSound.get()) sound->Play();
    world::HookFish(fish->object(), kCaughtFishLeft);
    const std::string& name = fish->object()->name;
    bool isBig = name == world::kBigFishName, isRainbow = name == world::kRainbowFishName,
         isWood = name == world::kWoodName;
    if (isBig || isRainbow || isWood) {
        world::SayLine(characterType, isWood ? kLineWood : kLineBig, kLineOffset);
    } else if (UICharacter::instance) {
        UICharacter::instance->ShowChatMessage(this, TableData::GetText(kLineCatch), kLineOffset, 0);
    }
    scale = isBig ? 1.5f : (isRainbow || isWood) ? 1.2f : 1.0f;
    // The kind is passed by value because the routine goes on 0.48 s later and no longer looks at
    // the fish itself.
    StartRoutine(IE_GenerateFish(isBig, isRainbow, isWood));
    PlayAnimation("Fishing_Hook");
}

engine::Routine Actor_Fishing_New::IE_GenerateFish(bool isBig, bool isRainbow, bool isWood) {
    co_await engine::Wait(kPullSeconds);
    // Without ordinary fish templates the routine ends here for each kind: no prop, no grant and
    // no splash.
    if (listFish.empty()) co_return;
    // The upper bound is left out, so the index stays inside the list. The pick gives way to the
    // special template for a rainbow fish or wood.
    std::string path = listFish[engine::Random::Range(0, static_cast<int>(listFish.size()))];
    if (isRainbow) path = rainBowFish;
    else if (isWood) path = woodObject;
    engine::Object* at = catchPosition ? catchPosition.get() : object();
    // The x scale decides the side: 1 pushes the prop with -50 to the left, a mirrored -1 with 50
    // to the right. The upward force is 300 to 399.
    engine::Vec2 force{-50 * object()->localScale.x, static_cast<float>(engine::Random::Range(300, 400))};
    if (engine::Object* prop = world::ThrowProp(path, at->position(), force, 0)) prop->localScale = prop->localScale * scale;

    // Grants need both the save and the pick-up labels.
    if (GameSaveData::instance && UIItemGet::instance) {
        // A big fish is worth three: three seafood granted and three counted toward Fish_100.
        // Rainbow fish and wood add nothing to that count here.
        if (isBig) {
            world::GrantCatch(at, kLabelOffset, static_cast<int>(IngredientItemId::Seafood), 3);
            world::CountCatch(AchievementType::Fish_100, 3, IngredientType::Seafood);
        } else if (isRainbow) {
            world::GrantCatch(at, kLabelOffset, kRainbowFish, 1);
        } else if (isWood) {
            GameSaveData::instance->OnAddWood(kWoodAmount);
            UIItemGet::instance->OnWoodGet(at, kWoodAmount, kLabelOffset);
            // Comes after the wood is added to the save, so the refresh follows the new amount.
            if (UIGameHUD::instance) UIGameHUD::instance->RefreshWood();
        } else {
            world::GrantCatch(at, kLabelOffset, static_cast<int>(IngredientItemId::Seafood), 1);
            world::CountCatch(AchievementType::Fish_100, 1);
        }
    }
    if (engine::ParticleSystem* effect = catchEffect.get()) effect->Play();
    co_await IE_BlinckWater();
}

engine::Routine Actor_Fishing_New::IE_BlinckWater() {
    engine::Ref<engine::Object> water = catchPosition ? catchPosition->Find("Sprite_WaterCalm") : nullptr;
    if (!water) co_return;
    StartRoutine(UIUtility::IE_RendererAll(false, water.get(), 0, 0.25f, false));
    co_await engine::Wait(1);
    // The object is tested again because it may have gone during the one-second wait.
    if (water) StartRoutine(UIUtility::IE_RendererAll(true, water.get(), 0, 0.5f, false));
}
