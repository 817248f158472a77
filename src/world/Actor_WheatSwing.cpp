/*
 * Turns a tap into one delayed hit test around the swing point. OnSelected starts the swing and
 * IE_PopWheat, which gathers the notes in a circle, marks each as hit and makes the effects. A
 * miss is reported and ends there; a hit is reported and then grants the wheat.
 */
#include "world/Actor_WheatSwing.h"

#include <vector>

#include "core/GameEnums.h"
#include "core/GameSaveData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "story/StoryTrigger_Base.h"
#include "world/FieldCatch.h"
#include "world/MusicNoteGenerator.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(Actor_WheatSwing);

namespace {

constexpr float kReach = 1.2f;         // radius of the hit test, world units
constexpr float kReachLift = 0.2f;     // the test's centre sits this far above the swing point
constexpr float kHitNoteLeft = 0.5f;   // seconds a hit note still shows
constexpr int kBigLineOther = 58, kBigLineVezez = 59, kBigLineVoza = 60;

// A copy of the effect template at `at`; null when none is set or it is missing.
engine::Object* MakeEffect(const std::string& path, engine::Vec3 at) {
    // The callers go on without an effect, so an unset template costs only the visual.
    if (path.empty()) return nullptr;
    engine::Object* effect = engine::Instantiate(path);
    if (effect) effect->SetPosition(at);
    return effect;
}

// The effect passed on can be null, on a hit as well as on a miss.
void ReportSwing(bool success, engine::Object* effect) {
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnSwingWheat(success, effect);
}

}  // namespace

void Actor_WheatSwing::OnSelected() {
    // Playing "Swing" leaves the ready state, so further taps during the swing start no second hit
    // test.
    if (!IsPlayingAnimation("Swing Ready")) return;
    PlayAnimation("Swing");
    StartRoutine(IE_PopWheat(wheatDealy));
}

engine::Routine Actor_WheatSwing::IE_PopWheat(float delay) {
    co_await engine::Wait(delay);
    // Without save data the swing ends with neither outcome reported.
    if (!GameSaveData::instance) co_return;
    engine::Vec3 swing = throwPosition ? throwPosition->position() : object()->position();
    std::vector<engine::Ref<engine::Collider2D>> notes;
    // With the swing point at y 1 the centre is at 1.2, so the circle spans y 0 to 2.4.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(swing.xy() + engine::Vec2{0, kReachLift}, kReach,
                                                                    engine::Layers::Mask({"WheatNote"})))
        notes.emplace_back(c);
    // Decided on the notes found by the query, before any of them is touched.
    if (notes.empty()) {
        ReportSwing(false, MakeEffect(effectFailed, swing));
        co_return;
    }
    bool big = false;
    for (const engine::Ref<engine::Collider2D>& ref : notes) {
        engine::Collider2D* c = ref.get();
        if (!c) continue;
        engine::Object* note = c->object();
        // The note is not removed at once; its remaining time is set so that the hit can be seen.
        if (auto* destroyer = note->GetComponent<TimeDestroyer>()) destroyer->ChangeLeftTime(kHitNoteLeft);
        // Takes the body out of the simulation, so physics no longer moves the note while it
        // lingers.
        if (auto* body = c->attachedRigidbody()) body->simulated = false;
        MakeEffect(effectNote, note->position());
        // One big note is enough, whatever its place in the list.
        big = big || note->name == MusicNoteGenerator::kBigNoteName;
    }
    engine::Object* effect;
    if (big) {
        effect = MakeEffect(effectSuccessBig, swing);
        int line = characterType == CharacterType::Voza    ? kBigLineVoza
                   : characterType == CharacterType::Vezez ? kBigLineVezez
                                                           : kBigLineOther;
        world::SayLine(characterType, line, {0, 0});
    } else {
        effect = MakeEffect(effectSuccess, swing);
    }
    // The director hears of the hit before the wheat is granted.
    ReportSwing(true, effect);
    // One wheat a swing, however many notes it hit; no achievement step.
    world::GrantCatch(object(), {-10, 80, 0}, static_cast<int>(IngredientItemId::Wheat), 1);
}
