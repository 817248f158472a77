/*
 * Sets up Anne's home when the scene starts and answers the story codes that move the visit along.
 * The start-up checks place the characters and props for quest 149 and ask for its story, then
 * apply the festival day. The codes in the table later glide Voza and Vezez from their starting
 * anchors to new ones and fade in the flower. Anchor names tie the steps together, so they must
 * match the objects in the scene.
 */
#include "story/scripts/StoryTrigger_AnneHome.h"

#include <utility>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_AnneHome);

namespace {

using C = CharacterType;

constexpr int kVisitQuest = 149;
constexpr int kVisitStory = 117450;
constexpr float kHeroScale = 0.85f;
constexpr float kEntrySeconds = 1.5f;
constexpr float kFlowerFade = 0.5f;

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// The festival check comes last because it hides Anne, whom the visit may just have placed.
void StoryTrigger_AnneHome::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_149();
    Check_Festival();
}

void StoryTrigger_AnneHome::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_AnneHome::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_AnneHome>({
        {"ApearVoza", &StoryTrigger_AnneHome::OnApearVoza},
        {"ApearVezez", &StoryTrigger_AnneHome::OnApearVezez},
        {"JoseShowFlower", &StoryTrigger_AnneHome::OnJoseShowFlower},
    });
    return table;
}

const StoryNeeds& StoryTrigger_AnneHome::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // The pattern pads to two digits, so 3 becomes "Pos_03". Keep this list in step with the
        // anchors, characters and animations used below.
        n.anchors = StoryAnchors("Pos_{0:00}", 3, 8);
        for (const char* prop : {"DateFood", "AnneHome_Window", "Flower"}) n.anchors.push_back(prop);
        n.characters = {C::Vezez, C::Voza, C::Jose, C::Anne};
        n.states = {{C::Jose, "Sit_Down", ""}, {C::Anne, "GuitarLoop", ""}};
        return n;
    }();
    return needs;
}

// Outside the quest only Jose is hidden; Anne and the props keep the state the scene gave them.
void StoryTrigger_AnneHome::CheckQuest_149() {
    if (!IsQuestProgress(kVisitQuest)) {
        ActiveActor(C::Jose, false, false, "");
        return;
    }
    ActiveActor(C::Jose, true, false, "Pos_03");
    ActorPlayAnimation(C::Jose, "Sit_Down", 0);
    SetActorPosition(C::Anne, "Pos_04", "GuitarLoop", true);
    SetActive(FindAnchor("DateFood"), true);
    SetActive(FindAnchor("AnneHome_Window"), true);
    SetActorPosition(C::Voza, "Pos_05", "", true);
    ChangeActorScale(C::Voza, kHeroScale);
    SetActorPosition(C::Vezez, "Pos_06", "", true);
    ChangeActorScale(C::Vezez, kHeroScale);
    OnShowStroy_ID(kVisitStory, 1.0f);
}

void StoryTrigger_AnneHome::Check_Festival() {
    if (IsFestivalDay()) ActiveActor(C::Anne, false, false, "");
}

// Voza starts from Pos_05, where CheckQuest_149 put him. His glide and Vezez's are separate
// routines and may overlap.
void StoryTrigger_AnneHome::OnApearVoza() { StartRoutine(IE_MoveActor(C::Voza, "Pos_07", kEntrySeconds)); }

void StoryTrigger_AnneHome::OnApearVezez() { StartRoutine(IE_MoveActor(C::Vezez, "Pos_08", kEntrySeconds)); }

void StoryTrigger_AnneHome::OnJoseShowFlower() {
    engine::Object* flower = FindAnchor("Flower");
    if (!flower) return;
    // The flower is activated before its renderers start to fade in.
    flower->SetActive(true);
    StartRoutine(UIUtility::IE_RendererAll(true, flower, 0, kFlowerFade, true));
}

// The start is read once and the end each frame, so the path bends towards an anchor that moves.
// With zero seconds the loop is skipped and the character stays put, which also avoids the
// division.
engine::Routine StoryTrigger_AnneHome::IE_MoveActor(CharacterType type, std::string anchor, float seconds) {
    Actor_Base* actor = GetActorByType(type);
    engine::Ref<engine::Object> target(actor ? actor->object() : nullptr);
    engine::Ref<engine::Object> destination(FindAnchor(anchor));
    if (!target || !destination) co_return;
    const engine::Vec3 start = target->position();
    float elapsed = 0;
    // Either object can be destroyed between frames, so both handles are tested again before use.
    while (elapsed < seconds && target && destination) {
        elapsed += engine::Time::deltaTime();
        // With 1.5 s and frames of 0.5 s, f runs 1/3, 2/3, 1; a longer last frame is clamped to 1,
        // so there is no overshoot.
        const float f = engine::Clamp01(elapsed / seconds);
        const engine::Vec3 end = destination->position();
        // The last frame lands on the anchor itself, not a rounding short of it.
        target->SetPosition(f >= 1 ? end
                                   : engine::Vec3{start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f,
                                                  start.z + (end.z - start.z) * f});
        co_await engine::NextFrame();
    }
}
