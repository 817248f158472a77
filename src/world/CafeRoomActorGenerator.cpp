/*
 * Stages visitors with timed routines that act on a fresh copy of a template. An ordering visit is
 * a chain of callbacks: the copy's arrival shows the order line, closing that shows the answer,
 * and closing the answer changes the scene. currentActorType carries the visitor along this chain,
 * so another entry in the middle would change whose lines follow. Leaving is a single routine that
 * keeps its own type. Copies are held in handles and tested after the waits, because they can
 * vanish meanwhile.
 */
#include "world/CafeRoomActorGenerator.h"

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/KM_GameManager.h"
#include "core/TableData.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "story/StoryTrigger_Base.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"
#include "world/Sprite_FadeAlpha.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(CafeRoomActorGenerator);
ENGINE_COMPONENT(CafeRoomDecorationActivator);

CafeRoomActorGenerator* CafeRoomActorGenerator::instance = nullptr;

namespace {

constexpr int kStaffQuest = 120;            // Daisy and Franky mind the cafe while it runs
constexpr float kEnterSpeed = 1.3f;
constexpr float kLeaveSpeed = 1.4f;
constexpr float kChangeSceneFade = 2.0f;

bool StaffQuestRunning() {
    return !GameSaveData::instance || GameSaveData::instance->IsPlayingQuest(kStaffQuest);
}

// Micheal's bubbles sit higher, over his hat.
engine::Vec2 BubbleOffset(CharacterType type) {
    return type == CharacterType::Micheal ? engine::Vec2{0, 20} : engine::Vec2{0, 0};
}

// The copy's sprites drop to alpha 0 and come back (`show` false), or fade
// out (`show` true), over 1 s.
void FadeCopy(engine::Object* copy, bool show) {
    engine::Object* holder = engine::CreateObject("Fade", copy);
    auto* fade = holder->AddComponent<Sprite_FadeAlpha>();
    fade->bShow = show;
    fade->duration = 1;
    fade->StartFade();
}

// Gives null for a missing child; callers then leave out the placing or the walk and carry on.
engine::Object* Anchor(const engine::Component* owner, const std::string& name) {
    return owner->object()->Find(name);
}

// Hangs the bubble on one particular actor, here the visitor's copy; the overload below names a
// speaker by type. Either one does nothing without the overlay, and this one also when the copy is
// gone.
void Say(Actor_Base* actor, int textId, engine::Vec2 offset, float delay) {
    if (UICharacter::instance && actor) UICharacter::instance->ShowChatMessage(actor, TableData::GetText(textId), offset, delay);
}

void Say(CharacterType type, int textId, engine::Vec2 offset, float delay) {
    if (UICharacter::instance) UICharacter::instance->ShowChatMessage(type, TableData::GetText(textId), offset, delay);
}

}  // namespace

void CafeRoomActorGenerator::Describe(engine::Fields& f) {
    f("listActor", &CafeRoomActorGenerator::listActor);
    f.Method("OnActorArrived", &CafeRoomActorGenerator::OnActorArrived);
    f.Method("OnCloseTalk", &CafeRoomActorGenerator::OnCloseTalk);
    f.Method("OnChangeScene", &CafeRoomActorGenerator::OnChangeScene);
}

void CafeRoomActorGenerator::Awake() { instance = this; }

void CafeRoomActorGenerator::OnDestroy() {
    // A generator that woke later may already own the pointer; clearing it blindly would hide that
    // one.
    if (instance == this) instance = nullptr;
}

Actor_Base* CafeRoomActorGenerator::FindTemplate(CharacterType type) const {
    for (const engine::Ref<Actor_Base>& ref : listActor)
        if (Actor_Base* actor = ref.get(); actor && actor->characterType == type) return actor;
    return nullptr;
}

// Without the anchor child the copy stays where cloning put it. A null result means no template, a
// failed clone or a copy without an Actor_Base, so callers test it.
Actor_Base* CafeRoomActorGenerator::MakeCopy(Actor_Base* templ, const std::string& anchor) const {
    if (!templ) return nullptr;
    engine::Object* copy = engine::Prefabs::Clone(templ->object());
    if (!copy) return nullptr;
    copy->name = templ->object()->name;
    if (engine::Object* at = Anchor(this, anchor)) copy->SetPosition(at->position());
    // Placed before it wakes, so that a walker's rest point is its start.
    copy->SetActive(true);
    return copy->GetComponent<Actor_Base>();
}

const NPCCafeChatRow* CafeRoomActorGenerator::ChatRow(CharacterType type) const {
    return TableData::instance ? TableData::instance->GetNpcCafeChatFromCharacterType(type) : nullptr;
}

// Story visitors come through here as well, so they too replace currentActorType. A failed lookup
// leaves the former value in place.
Actor_Base* CafeRoomActorGenerator::EnterCopy(CharacterType type) {
    Actor_Base* templ = FindTemplate(type);
    if (!templ) {
        engine::Log::Error("Target Actor is Null : " + engine::EnumName(type));
        return nullptr;
    }
    currentActorType = type;
    Actor_Base* actor = MakeCopy(templ, "StartPosition");
    if (!actor) return nullptr;
    FadeCopy(actor->object(), false);
    if (GameLoader::instance) GameLoader::instance->OnAddCharacter(actor);
    if (type == CharacterType::Micheal) actor->PlayAnimation("Stand_Up");
    return actor;
}

void CafeRoomActorGenerator::ActorEnter(CharacterType type) { StartRoutine(IE_ActorEnter(type)); }

// posName goes by value, because the routine runs on after this call returns and a reference to
// the caller's string could dangle.
void CafeRoomActorGenerator::ActorEnterEvent(CharacterType type, std::string posName, float delay) {
    StartRoutine(IE_ActorEnterEvent(type, std::move(posName), delay));
}

void CafeRoomActorGenerator::ActorLeave(CharacterType type) { StartRoutine(IE_ActorLeave(type)); }

engine::Routine CafeRoomActorGenerator::IE_ActorEnter(CharacterType type) {
    engine::Ref<Actor_Base> actor = EnterCopy(type);
    if (!actor) co_return;
    actor->ForceChangeMoveSpeed(kEnterSpeed);

    co_await engine::Wait(1);
    if (!actor) co_return;
    if (engine::Object* counter = Anchor(this, "Counter")) actor->SetDestinationPosition(counter->position());
    actor->SetDestinationCallback([this] { OnActorArrived(); });

    const NPCCafeChatRow* row = ChatRow(type);
    // The walk and its callback are set by now, so a missing overlay or row costs only the
    // greetings; OnActorArrived deals with a missing row itself.
    if (!UICharacter::instance || !row) co_return;
    const int r = engine::Random::Range(0, 100);
    // Text ids pair up from base: Voza says base, Vezez the next one. With the quest running, a
    // roll of 30 gives Vezez 600005 and a roll of 70 gives Voza 600004; without it they are 600002
    // and 600001. The 0.7 s delay puts the greeting 0.3 s ahead of the visitor's reply.
    const int base = StaffQuestRunning() ? 600004 : 600001;
    if (r <= 50)
        Say(CharacterType::Vezez, base + 1, {0, 0}, 0.7f);
    else
        Say(CharacterType::Voza, base, {0, 0}, 0.7f);
    Say(actor.get(), row->EnterChat, BubbleOffset(type), 1);
}

void CafeRoomActorGenerator::OnActorArrived() {
    if (!UIStory::instance || !TableData::instance) return;
    const NPCCafeChatRow* row = ChatRow(currentActorType);
    if (!row) {
        // Without its lines the customer would wait at the counter for ever.
        engine::Log::Warning("No cafe lines for customer : " + engine::EnumName(currentActorType));
        OnChangeScene();
        return;
    }
    // The quest's wording is stored one id after the usual one: an Enter of 500 shows 500, or 501
    // while the quest runs.
    const int text = row->Enter + (GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(kStaffQuest) ? 1 : 0);
    UIStory::instance->ShowTalk(text, currentActorType, [this] { OnCloseTalk(); }, 0, -1);
}

void CafeRoomActorGenerator::OnCloseTalk() { StartRoutine(IE_NextTalk(0)); }

engine::Routine CafeRoomActorGenerator::IE_NextTalk(float delay) {
    co_await engine::Wait(delay);
    const NPCCafeChatRow* row = ChatRow(currentActorType);
    if (!UIStory::instance || !row) co_return;
    // The quest changes speaker and text together. For AnswerType 0 and Answer 500, Voza says 500,
    // or Daisy says 501 during the quest; any other AnswerType gives Vezez or Franky.
    const bool staff = GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(kStaffQuest);
    CharacterType speaker = row->AnswerType == 0 ? CharacterType::Voza : CharacterType::Vezez;
    if (staff) speaker = row->AnswerType == 0 ? CharacterType::Daisy : CharacterType::Franky;
    UIStory::instance->ShowTalk(row->Answer + (staff ? 1 : 0), speaker, [this] { OnChangeScene(); }, 0, -1);
}

void CafeRoomActorGenerator::OnChangeScene() {
    if (GameLoader::instance) GameLoader::instance->ChangeScene(SceneType::CafeRoomServing, kChangeSceneFade, false);
}

void CafeRoomActorGenerator::CafeRoomServingActorGenerate(CharacterType type) {
    Actor_Base* templ = FindTemplate(type);
    if (!templ) return;
    currentActorType = type;
    Actor_Base* actor = MakeCopy(templ, "ChairPosition");
    if (actor && GameLoader::instance) GameLoader::instance->OnAddCharacter(actor);
}

engine::Routine CafeRoomActorGenerator::IE_ActorLeave(CharacterType type) {
    Actor_Base* templ = FindTemplate(type);
    if (!templ) co_return;
    if (UIStory::instance) UIStory::instance->EnableUILock(true, 0);
    engine::Ref<Actor_Base> actor = MakeCopy(templ, "LeavePosition");
    if (!actor) co_return;
    actor->object()->SetLayerByName("MainActor");
    actor->ForceChangeMoveSpeed(kLeaveSpeed);
    if (engine::Object* door = Anchor(this, "Door")) actor->SetDestinationPosition(door->position());
    if (GameLoader::instance) GameLoader::instance->OnAddCharacter(actor.get());

    co_await engine::Wait(0.4f);
    if (UICharacter::instance && actor) {
        UICharacter::instance->ShowNpcQuestClearMark(actor.get(), false);
        if (const NPCCafeChatRow* row = ChatRow(type)) {
            Say(actor.get(), row->Out, BubbleOffset(type), 0);
            co_await engine::Wait(0.5f);
            // Jose is addressed by type, so his answer comes even if the copy vanished in the last
            // half second.
            Say(CharacterType::Jose, row->OutAnswer, {0, 0}, 0);
        }
    }

    // Ends 2.9 s after the start with chat lines (0.4 + 0.5 + 2), 2.4 s without. From here on a
    // vanished copy skips only the steps that use it: the door sound, the unlock and the reports
    // still happen.
    co_await engine::Wait(2);
    if (actor) FadeCopy(actor->object(), true);
    KM_EffectSound::PlaySound("Door");
    if (UIStory::instance) UIStory::instance->EnableUILock(false, 0.75f);
    if (KM_GameData::instance && KM_GameData::s_bFoundNPCFavor) KM_GameData::instance->OnCusomerFoundFavor();
    // The overlay lets go of the actor while it still exists; the destroyer is added last.
    if (UICharacter::instance && actor) UICharacter::instance->OnRemoveCharacter(actor.get());
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnNPCLeave();
    if (actor) actor->object()->AddComponent<TimeDestroyer>()->delay = 3;
}

// Unlike a customer, a story visitor gets no arrival callback, so reaching the target starts no
// order; its speed isn't changed here either.
engine::Routine CafeRoomActorGenerator::IE_ActorEnterEvent(CharacterType type, std::string posName, float delay) {
    co_await engine::Wait(delay);
    engine::Ref<Actor_Base> actor = EnterCopy(type);
    if (!actor) co_return;
    KM_EffectSound::PlaySound("Door");

    co_await engine::Wait(1.2f);
    if (!actor) co_return;
    if (engine::Object* target = Anchor(this, posName)) actor->SetDestinationPosition(target->position());
}

void CafeRoomDecorationActivator::Start() {
    // Without a save the furniture stays as the scene has it.
    if (GameSaveData::instance && GameSaveData::instance->GetItemCount(ItemID) == 0) object()->SetActive(false);
}
