/*
 * Supplies the steps from which the field mini-games build a catch or a throw. The save's hunger
 * picks a band, the band picks the percentage a roll must stay under, and separate calls then
 * grant the item, count it and show a line. Throws go through ThrowProp, and IE_ThrowLoop times
 * them for an actor and leaves the creation of the prop to its callback. The managers are reached
 * through global instances, and those tested here may be absent.
 */
#include "world/FieldCatch.h"

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/store/Text.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "world/Actor_Base.h"

namespace world {

namespace {
constexpr int kLowBandTop = 70;     // 70 itself is still low for a catch
constexpr int kHighBandFloor = 160;
constexpr int kFieldEnergy = 10;
}  // namespace

CatchBand CatchBandOf(int hunger) {
    // The highest band is tested first, so the next test only has to tell Middle from Low.
    if (hunger >= kHighBandFloor) return CatchBand::High;
    if (hunger > kLowBandTop) return CatchBand::Middle;
    return CatchBand::Low;
}

CatchBand CurrentCatchBand() {
    GameSaveData* save = GameSaveData::instance;
    return save ? CatchBandOf(save->UserData.hunger) : CatchBand::Low;
}

int Roll() { return engine::Random::Range(0, 100); }

bool RollBigCatch(int middlePercent, int highPercent) {
    CatchBand band = CurrentCatchBand();
    int roll = Roll();
    switch (band) {
        // With percentages of 10 and 30, a roll of 20 is no big catch in the middle band but is
        // one in the high band. A percentage of 0 never succeeds and 100 always does, since the
        // roll ends at 99.
        case CatchBand::Middle: return roll < middlePercent;
        case CatchBand::High: return roll < highPercent;
        default: return false;
    }
}

bool GrantCatch(engine::Object* at, engine::Vec3 offset, int itemId, int count) {
    GameSaveData* save = GameSaveData::instance;
    // Both are checked before either is used, so no label appears without the item being saved,
    // and no item is saved without its label.
    if (!save || !UIItemGet::instance) return false;
    UIItemGet::instance->OnItemGet(at, itemId, count, offset, false);
    save->AddItem(itemId, count);
    return true;
}

void CountCatch(AchievementType achievement, int steps, IngredientType bigCatch) {
    // Only the quest report depends on the size of the catch; the achievement steps below are
    // counted for ordinary catches too.
    if (bigCatch != IngredientType::None && QuestTrigger::instance) QuestTrigger::instance->OnGainBigIngredient(bigCatch);
    GooglePlayServiceManager::IncreamentAchievement(achievement, steps);
}

void SayLine(CharacterType type, int textId, engine::Vec2 offset) {
    if (UICharacter::instance) UICharacter::instance->ShowChatMessage(type, TableData::GetText(textId), offset, 0);
}

void GrantFieldEnergy(engine::Object* source) {
    if (UIGameHUD::instance) UIGameHUD::instance->OnIncreaseForestEnergy(source, kFieldEnergy, true);
}

engine::Object* ThrowProp(const std::string& templatePath, engine::Vec3 at, engine::Vec2 force, float torque) {
    if (templatePath.empty()) return nullptr;
    engine::Object* copy = engine::Instantiate(templatePath);
    if (!copy) return nullptr;
    copy->SetPosition(at);
    // A copy without a rigid body is still placed and returned; it just gets no push.
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
        body->AddForce(force);
        body->AddTorque(torque);
    }
    return copy;
}

void ThrowPotatoProp(const std::string& templatePath, engine::Vec3 at, engine::Vec2 force, bool special) {
    // The force is a copy, so the caller's value stays as it was. An upward push of 200 becomes
    // 220.
    if (special) force.y *= 1.1f;
    ThrowProp(templatePath, at, force, static_cast<float>(engine::Random::Range(-10, 10)));
}

engine::Vec3 ThrowPoint(const engine::Object* throwTransform, const engine::Object* thrower) {
    // The thrower is dereferenced when there is no throw point, so it must not be null in that
    // case.
    return (throwTransform ? throwTransform : thrower)->position();
}

void PlayChildSound(engine::Object* o, const char* childName) {
    if (auto* source = engine::FindComponent<engine::AudioSource>(o, childName)) source->Play();
}

void PlayOwnSound(engine::Object* o) {
    // Unlike PlayChildSound, this dereferences the object directly, so the caller must pass a
    // valid one.
    if (auto* source = o->GetComponent<engine::AudioSource>()) source->Play();
}

void IdleMotionStep(Actor_Base& actor, float& timer, float period, int motions) {
    timer += engine::Time::delta();
    if (timer < period) return;
    // The upper bound is left out, hence the + 1: with three motions the number is 1 to 3 and the
    // state is "Idle_01" to "Idle_03".
    if (actor.IsPlayingAnimation("Idle_Stop")) actor.PlayAnimation(engine::Format("Idle_{0:00}", engine::Random::Range(1, motions + 1)));
    timer = 0;
}

// The loop settings and the callback are taken by value, so the suspended routine keeps its own
// copies. The thrower and the idle timer are plain pointers and must stay valid for as long as it
// runs; the loop has no exit of its own.
engine::Routine IE_ThrowLoop(Actor_Base* thrower, ThrowLoop loop, float* idleTimer,
                             std::function<void(engine::Vec2)> throwProp) {
    for (;;) {
        co_await engine::Wait(engine::Random::Range(loop.minWait, loop.maxWait));
        while (!thrower->IsPlayingAnimation(loop.readyState)) co_await engine::NextFrame();
        // Restarted before the throw state plays, so an idle motion counted by this timer is a
        // full period away.
        if (idleTimer) *idleTimer = 0;
        thrower->PlayAnimation(loop.throwState);
        co_await engine::Wait(loop.windUp);
        // The + 1 brings the upper bound into the range: limits of 30 and 50 draw from 30 to 50.
        int x = engine::Random::Range(loop.minForceX, loop.maxForceX + 1);
        int y = engine::Random::Range(loop.minForceY, loop.maxForceY + 1);
        throwProp({static_cast<float>(x), static_cast<float>(y)});
        PlayChildSound(thrower->object(), "ThrowingSound");
    }
}

}  // namespace world
