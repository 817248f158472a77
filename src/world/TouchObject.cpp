/*
 * Handles a gatherable from scene start to removal. Start compares the save's last gathering time
 * for the kind with the wall clock and deactivates the object if it has not regrown. OnTouchObject
 * latches the tap, attaches a TimeDestroyer to remove the object, pays the item, then runs the
 * steps of the kind, which may shorten the removal times and launch the body.
 */
#include "world/TouchObject.h"

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/WallClock.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "screens/UIUtility.h"
#include "services/GooglePlayServiceManager.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(TouchObject);

namespace {

constexpr int64_t kRegrowTicks = 600 * engine::kTicksPerSecond;
constexpr engine::Vec3 kLabelOffset{-20, 35, 0};  // virtual pixels, above and left of the gatherable

// Strictly more than 600 s since the stamp; a kind never gathered (0) has
// always regrown. A stamp in the future (the clock was set back) has not.
bool HasRegrown(int64_t lastTicks) {
    // This case comes first because a zero stamp means no gathering, not a moment to measure from.
    if (lastTicks <= 0) return true;
    int64_t now = engine::Clock::NowTicks();
    if (now < lastTicks) return false;
    return now - lastTicks > kRegrowTicks;
}

// The body flies off: no longer tappable, pushed once by the physics.
engine::Rigidbody2D* ReleaseBody(engine::Object* o) {
    // Without a rigid body the collider stays on, and bTouched alone stops further taps from
    // paying.
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    if (!body) return nullptr;
    if (auto* box = o->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    return body;
}

}  // namespace

void TouchObject::Start() {
    GameSaveData* save = GameSaveData::instance;
    switch (Type) {
        case GatherType::Honey:
            // Without a save there is no stamp to compare, so the object stays visible.
            if (save && !HasRegrown(save->GetLastHoneyTime())) object()->SetActive(false);
            break;
        case GatherType::Wood:
            if (save && !HasRegrown(save->GetLastWoodTime())) object()->SetActive(false);
            GooglePlayServiceManager::IncreamentAchievement(AchievementType::Branch_100, 1);
            break;
        case GatherType::Mushroom:
            if (!save) break;
            if (!HasRegrown(save->GetLastMushroomTime())) object()->SetActive(false);
            GooglePlayServiceManager::IncreamentAchievement(AchievementType::Mushroom_100, 1);
            break;
        default: break;
    }
}

void TouchObject::OnTouchObject() {
    if (bTouched) return;
    // Latched before any payment, because the object remains in the scene until its destroyer
    // finishes.
    bTouched = true;

    auto* destroyer = object()->AddComponent<TimeDestroyer>();
    // Honey and unlisted types keep these times: one second untouched, then one second of fading.
    // Wood and mushroom overwrite them below.
    destroyer->time = 1;
    destroyer->delay = 1;

    GameSaveData* save = GameSaveData::instance;
    if (save && ItemID > 0) {
        if (UIItemGet::instance) UIItemGet::instance->OnItemGet(object(), ItemID, ItemCount, uiOffset + kLabelOffset, bShowIcon);
        save->AddItem(ItemID, ItemCount);
    }

    switch (Type) {
        case GatherType::Honey:
            if (save) save->OnGatherHoney();
            KM_EffectSound::PlaySound("Dishes", 0);
            break;
        case GatherType::Wood:
            if (save) save->OnGatherWood();
            // Wood is paid on top of the item above: a branch with a positive ItemID and ItemCount
            // 3 adds 3 of the item and 3 wood. The HUD refresh follows the payment so that it can
            // show the new total.
            if (UIItemGet::instance) UIItemGet::instance->OnWoodGet(object(), ItemCount, kLabelOffset);
            if (save) save->OnAddWood(ItemCount);
            if (UIGameHUD::instance) UIGameHUD::instance->RefreshWood();
            // Gone about 0.8 seconds after the tap. TimeDestroyer uses the seconds left as alpha,
            // so the fade begins just under 0.6.
            destroyer->time = 0.6f;
            destroyer->delay = 0.2f;
            if (engine::Rigidbody2D* body = ReleaseBody(object())) body->AddForce({0, 200});
            KM_EffectSound::PlaySound("Dding", 0);
            break;
        case GatherType::Mushroom:
            if (save) save->OnGatherMushroom();
            destroyer->time = 1.0f;
            destroyer->delay = 0.3f;
            if (engine::Rigidbody2D* body = ReleaseBody(object())) {
                int x = engine::Random::Range(-10, 10);
                // The sideways part is at most 10 against 250 upward, so the mushroom flies almost
                // straight up while the torque spins it.
                body->AddForce({static_cast<float>(x), 250});
                body->AddTorque(static_cast<float>(engine::Random::Range(-500, 500)));
            }
            KM_EffectSound::PlaySound("Tdong", 0);
            if (engine::Object* shadow = object()->Find("Shadow"))
                StartRoutine(UIUtility::IE_RendererAll(false, shadow, 0, 0.5f, false));  // the shadow stays active
            break;
        default: break;
    }
}
