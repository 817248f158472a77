/*
 * Stages the crossroads from the quest state when the scene starts, then acts on trigger codes.
 * OnStart runs the base class first and then four checks, which open talks, show or hide actors
 * and switch effect objects. The handlers listed in Codes() order walks, unlock a shortcut, change
 * the scene or start the spell routine. Needs() names the anchors, actors, animation state and
 * camera curve they use, so a new name in a handler belongs there too.
 */
#include "story/scripts/StoryTrigger_CrossRoad.h"

#include <utility>

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"
#include "world/SceneCamera.h"

ENGINE_COMPONENT(StoryTrigger_CrossRoad);

namespace {

using C = CharacterType;

constexpr int kStoneStory = 101101;
constexpr int kJeanStory = 107601;
constexpr int kHeavyRainStory = 108901;
constexpr const char* kSecretRoad = "SecretRoad";

// Passes over a missing object, so an effect left unset or an anchor not found costs only its own
// step.
void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

void StoryTrigger_CrossRoad::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckStoneQuest();
    CheckQuest57();
    CheckQuest67();
    CheckQuest_140();
}

void StoryTrigger_CrossRoad::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CrossRoad::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_CrossRoad>({
        {"ShowForest", &StoryTrigger_CrossRoad::OnShowForest},
        {"OpenSecretWay", &StoryTrigger_CrossRoad::OnOpenSecretWay},
        {"MoveVezezAndVoza", &StoryTrigger_CrossRoad::OnMoveVezezAndVoza},
        {"MoveJean", &StoryTrigger_CrossRoad::OnMoveJean},
        {"RunVezezVoza", &StoryTrigger_CrossRoad::OnRunVezezVoza},
    });
    return table;
}

const StoryNeeds& StoryTrigger_CrossRoad::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 6);
        n.anchors.push_back(kSecretRoad);
        n.characters = {C::Vezez, C::Voza, C::Fuchsia, C::Jean};
        n.states = {{C::Fuchsia, "Cast_Left", ""}};
        n.curves = {"CameraShake"};
        return n;
    }();
    return needs;
}

void StoryTrigger_CrossRoad::CheckStoneQuest() {
    bool staged = false;
    // Fuchsia is staged only with quest 1 cleared and quest 2 in progress; on other starts she is
    // switched off below.
    if (IsQuestClear(1) && IsQuestProgress(2)) {
        OnShowStroy_ID(kStoneStory, 1.0f);
        staged = true;
    }
    // Until quest 2 is cleared the road object is switched on; its renderer is the one
    // IE_OpenSecretWay fades.
    if (IsQuestClear(2))
        SetActive(stoneEffect.get(), true);
    else
        SetActive(FindAnchor(kSecretRoad), true);
    // Straight on the object: the overlay has no part in the stone quest.
    if (Actor_Base* fuchsia = GetActorByType(C::Fuchsia)) fuchsia->object()->SetActive(staged);
}

void StoryTrigger_CrossRoad::CheckQuest57() {
    // Jean is set on every start, so once quest 57 is in progress or cleared the same call hides
    // the actor again.
    const bool staged = IsQuestClear(56) && !IsQuestClearOrProgress(57);
    if (staged) OnShowStroy_ID(kJeanStory, 0);
    ActiveActor(C::Jean, staged, false, "");
}

void StoryTrigger_CrossRoad::CheckQuest67() {
    // The quest test stands first, so the special event is not asked about before quest 67 is
    // cleared.
    if (!IsQuestClear(67) || !OnceBySpecialEvent(SpecialEventType::Quest67_CrossRoad)) return;
    SetActive(heavyRainEffect.get(), true);
    OnShowStroy_ID(kHeavyRainStory, 0);
}

void StoryTrigger_CrossRoad::CheckQuest_140() { SetActive(festivalDeco.get(), IsFestivalDecoTime()); }

void StoryTrigger_CrossRoad::OnShowForest() { UnlockShortcut(ShortcutType::Forest, true, true); }

void StoryTrigger_CrossRoad::OnOpenSecretWay() { StartRoutine(IE_OpenSecretWay()); }

void StoryTrigger_CrossRoad::OnMoveVezezAndVoza() {
    ChangeCharacterAnimationSpeed(C::Vezez, 2, 0);
    WalkActors({{C::Vezez, "Pos_02", 2, 0}, {C::Voza, "Pos_03", 1.2f, 0.5f}});
}

void StoryTrigger_CrossRoad::OnMoveJean() { WalkActors({{C::Jean, "Pos_04", 1.2f, 0, 1}}); }

void StoryTrigger_CrossRoad::OnRunVezezVoza() {
    // Vezez sets off 1 s after Voza, and the scene change begins at 2 s, which leaves Vezez about
    // 1 s of running in view.
    WalkActors({{C::Voza, "Pos_06", 1.4f, 0, 1.4f}, {C::Vezez, "Pos_05", 1.4f, 1, 1.4f}});
    ChangeScene(SceneType::Garden, 2, 2);
}

// The waits add up: cast, magic and light begin at 0 s, stone, shake, door and road at 4 s, the
// particles stop at 6 s and Fuchsia's walk is ordered at 8 s. That walk has a delay of 2 s, so she
// leaves at about 10 s.
engine::Routine StoryTrigger_CrossRoad::IE_OpenSecretWay() {
    ActorPlayAnimation(C::Fuchsia, "Cast_Left", 0);
    SetActive(magicEffect.get(), true);
    BlendLight(dirLight.get(), magicColor, 0.5f, 2.0f);
    co_await engine::Wait(4);

    SetActive(stoneEffect.get(), true);
    if (SceneCamera::instance) SceneCamera::instance->CameraShake(0.35f, 0, 1.5f, "CameraShake", false, true);
    SetActive(doorEffect.get(), true);
    if (engine::Object* road = FindAnchor(kSecretRoad))
        if (auto* renderer = road->GetComponent<engine::Renderer>())
            StartRoutine(UIUtility::IE_AlphaRenderer(false, renderer, 0, 1, false));
    co_await engine::Wait(2);

    if (engine::Object* magic = magicEffect.get())
        for (engine::ParticleSystem* particles : magic->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->Stop();
    co_await engine::Wait(2);

    // She leaves by the opened road; a hidden Fuchsia has nothing to fade.
    Actor_Base* fuchsia = GetActorByType(C::Fuchsia);
    if (!fuchsia || !fuchsia->object()->activeInHierarchy()) co_return;
    WalkActors({{C::Fuchsia, "Pos_01", 1.2f, 2}});
    HideCharacter(C::Fuchsia, 6);
}
