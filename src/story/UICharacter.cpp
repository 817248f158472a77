/*
 * Gives each character an overlay element cloned from one template and keeps it in `listElement`,
 * the list that bubbles, chatter and quest marks all work on. Awake fills the list and Start
 * begins the ambient chatter and the first mark refresh; LateUpdate then moves the visible
 * elements over their characters. Bubbles, chatter turns and mark fades run as routines on this
 * component, so they look elements up again after a wait instead of holding pointers across it.
 */
#include "story/UICharacter.h"

#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIUtility.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"

#include "core/GameLoader.h"
#include "engine/physics/Collider2D.h"

ENGINE_COMPONENT(UICharacter);

UICharacter* UICharacter::instance = nullptr;

namespace {

// Yields null for a missing parent, a missing child or a child without a widget, so callers need
// just one test before they start a fade.
engine::UIWidget* ChildWidget(engine::Object* parent, std::string_view name) {
    engine::Object* child = parent ? parent->Find(name) : nullptr;
    return child ? child->GetComponent<engine::UIWidget>() : nullptr;
}

constexpr float kMarkFade = 1.0f;        // quest mark fade
constexpr float kClearMarkFade = 0.5f;   // quest-clear mark fade
constexpr float kMarkOffFade = 0.75f;    // every quest mark going off for a dialogue

}  // namespace

void UICharacter::Awake() {
    instance = this;
    // The template is hidden before the first clone is made; OnAddCharacter switches each clone on
    // itself.
    if (baseObject) baseObject->SetActive(false);
    for (Actor_Base* actor : engine::Engine::Get().FindObjectsOfType<Actor_Base>()) OnAddCharacter(actor);
}

void UICharacter::Start() {
    StartChatMessage();
    // UpdateQuest reads `bNpcMarkShow` when the second is over, so marks switched off in the
    // meantime are not brought up by this first refresh.
    StartRoutine(UIUtility::IE_DelayedEvent([this] { UpdateQuest(); }, 1.0f));
}

void UICharacter::OnDestroy() {
    // An overlay created later has already put itself in `instance`; the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

// Appends without looking for an existing element, so call it once per character: the lookups stop
// at the first match. A clone without a "labelObject" is still listed; its `uiLabel` stays empty
// and the bubble methods pass it over.
void UICharacter::OnAddCharacter(Actor_Base* actor) {
    if (!actor || !baseObject) return;
    engine::Object* clone = engine::Prefabs::Clone(baseObject.get(), baseObject->parent());
    if (!clone) return;
    clone->localPosition = {0, 0, 0};
    clone->localScale = {1, 1, 1};
    ActorUIElement element;
    element.actor = actor;
    element.uiObject = clone;
    if (engine::Object* label = clone->Find("labelObject")) element.uiLabel = label->GetComponent<engine::UILabel>();
    clone->SetActive(true);
    listElement.push_back(element);
}

void UICharacter::OnRemoveCharacter(Actor_Base* actor) {
    for (auto it = listElement.begin(); it != listElement.end(); ++it) {
        if (it->actor.get() == actor) {
            listElement.erase(it);
            // The erase invalidates `it`, so the loop must end here.
            return;
        }
    }
}

// The result points into `listElement` and holds only until the list grows or shrinks. Null is
// turned away first, since an element whose character is gone also reads as null and would match.
ActorUIElement* UICharacter::FindElement(const Actor_Base* actor) {
    if (!actor) return nullptr;
    for (ActorUIElement& e : listElement)
        if (e.actor.get() == actor) return &e;
    return nullptr;
}

ActorUIElement* UICharacter::FindElement(CharacterType type) {
    for (ActorUIElement& e : listElement)
        if (e.actor && e.actor->characterType == type) return &e;
    return nullptr;
}

// Bubbles follow their characters after every character has moved this frame.
void UICharacter::LateUpdate() {
    engine::Camera* mainCamera = engine::Camera::main();
    engine::UICamera* uiCamera = engine::UICamera::ForObject(object());
    if (!mainCamera || !uiCamera || !uiCamera->camera()) return;
    for (ActorUIElement& e : listElement) {
        // A hidden element keeps its last place and catches up in the first LateUpdate after it is
        // shown.
        if (!e.actor || !e.uiObject || !e.uiObject->activeSelf()) continue;
        engine::Object* body = e.actor->object();
        auto* box = body->GetComponent<engine::BoxCollider2D>();
        if (!box) continue;
        // Example: a body at (3, 1) with y scale 1 and a box of height 2 and offset (0.1, 0.5)
        // gives x = 3 - 0.1 = 2.9 and y = 1 + (2 * 0.6 * 1 + 0.5) = 2.7.
        const engine::Vec3 at = body->position();
        // The collider's x offset is taken away while its y offset is added unscaled.
        const engine::Vec3 anchor{at.x - box->offset.x, at.y + (box->size.y * 0.6f * body->localScale.y + box->offset.y),
                                  at.z};
        // Screen space links the two cameras: the main camera projects the world point, the UI
        // camera turns it into its own world. The element keeps its z, so its depth in the UI does
        // not change.
        const engine::Vec3 ui = uiCamera->ScreenToWorld(mainCamera->WorldToScreenPoint(anchor).xy());
        e.uiObject->SetPosition({ui.x, ui.y, e.uiObject->position().z});
    }
}

// --- bubbles ---

void UICharacter::ShowChatMessage(Actor_Base* actor, std::string text, engine::Vec2 offset, float delay) {
    StartRoutine(IE_ChatMessage(actor, std::move(text), offset, delay));
}

void UICharacter::ShowChatMessage(CharacterType type, std::string text, engine::Vec2 offset, float delay) {
    if (ActorUIElement* e = FindElement(type)) ShowChatMessage(e->actor.get(), std::move(text), offset, delay);
}

void UICharacter::ShowChatMessageAndMotion(CharacterType type, std::string text, engine::Vec2 offset, float delay,
                                           std::string state) {
    ActorUIElement* e = FindElement(type);
    if (!e) return;
    // The lookup by type returns only elements whose character exists, so `actor` is not null
    // here.
    Actor_Base* actor = e->actor.get();
    actor->PlayAnimation(state);
    ShowChatMessage(actor, std::move(text), offset, delay);
}

void UICharacter::SetActorLabelOffset(CharacterType type, engine::Vec2 offset) {
    // Read when a bubble opens: a bubble still waiting for its delay picks up the new offset, one
    // already on show stays where it is.
    if (ActorUIElement* e = FindElement(type)) e->systemOffset = offset;
}

// Acts on the bubble as it is now. A message still waiting in IE_ChatMessage is not cancelled and
// will appear afterwards.
void UICharacter::ClearChatMessage(Actor_Base* actor) {
    ActorUIElement* e = FindElement(actor);
    if (!e || !e->uiLabel) return;
    e->uiLabel->text.clear();
    e->uiLabel->object()->SetActive(false);
    e->uiLabel->object()->localPosition = {0, 0, 0};
}

bool UICharacter::IsRunningMessage(Actor_Base* actor) const {
    for (const ActorUIElement& e : listElement)
        if (e.actor.get() == actor && actor) return e.uiLabel && e.uiLabel->object()->activeSelf();
    return false;
}

engine::Routine UICharacter::IE_ChatMessage(Actor_Base* actor, std::string message, engine::Vec2 chatPosition,
                                            float delay) {
    // Taken before the wait, so a character destroyed during the delay reads as null afterwards
    // and the bubble is dropped.
    engine::Ref<Actor_Base> who(actor);
    co_await engine::Wait(delay);  // also for 0
    ActorUIElement* e = FindElement(who.get());
    if (!e || !e->uiObject) co_return;
    // A bubble brings back an element that ShowElement had hidden, along with whatever marks are
    // active in it.
    if (!e->uiObject->activeSelf()) e->uiObject->SetActive(true);
    engine::UILabel* label = e->uiLabel.get();
    if (!label) co_return;
    label->text = message;
    label->object()->SetActive(true);
    // Example: a chat position of (10, 40) with an element offset of (0, 15) puts the label at
    // (10, 55).
    const engine::Vec2 place = chatPosition + e->systemOffset;
    label->object()->localPosition = {place.x, place.y, 0};
    if (auto* tween = label->object()->GetComponent<engine::UITweener>()) {
        // The label is reused for every message, so its tween is rewound to play from the start
        // each time.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// --- ambient chatter ---

void UICharacter::StartChatMessage() {
    // Does not stop a chatter already running, and `co_chat` remembers only the newest; stop the
    // old one first, as ActiveChatMessage does.
    if (bEnableChatMessage) co_chat = StartRoutine(IE_ChatMessage());
}

void UICharacter::ActiveChatMessage(bool on) {
    bEnableChatMessage = on;
    StopRoutine(co_chat);
    if (on) StartChatMessage();
}

engine::Routine UICharacter::IE_ChatMessage() {
    if (!GameLoader::instance) co_return;
    co_await engine::Wait(GameLoader::instance->ChatMessageStartTime);
    // Checked again because the loader may have gone during the wait.
    if (!GameLoader::instance) co_return;
    // Read once and used for every turn of this routine. With a start time of 5 s, the first turn
    // comes 13 to 17 s after the routine begins.
    const SceneType scene = GameLoader::instance->currentSceneType;
    co_await engine::Wait(engine::Random::Range(8.0f, 12.0f));
    while (true) {
        ChatTurn(scene);
        co_await engine::Wait(engine::Random::Range(8.0f, 12.0f));
    }
}

void UICharacter::ChatTurn(SceneType scene) {
    std::vector<Actor_Base*> candidates;
    for (const ActorUIElement& e : listElement)
        if (e.actor && e.actor->object()->activeInHierarchy()) candidates.push_back(e.actor.get());
    if (candidates.empty()) return;
    // The speaker is drawn before the lines are gathered, so a turn passes in silence when that
    // character has no line allowed now, even if another has.
    Actor_Base* speaker = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];

    std::vector<int> lines;
    if (TableData::instance) {
        // A scene list of "12" also matches scenes 1 and 2: the number is looked for as text.
        const std::string sceneNumber = std::to_string(static_cast<int>(scene));
        for (const auto& [id, row] : TableData::instance->GetChattingInfo()) {
            if (row.Type != speaker->characterType) continue;
            // A NeedQuest of 0 or less sets no condition; a positive one also rules the line out
            // when there is no save data.
            if (row.NeedQuest > 0 && !(GameSaveData::instance && GameSaveData::instance->IsClearQuest(row.NeedQuest)))
                continue;
            if (!row.SceneType.empty() && row.SceneType.find(sceneNumber) == std::string::npos) continue;
            lines.push_back(row.TextID);
        }
    }
    if (!UIStory::instance || UIStory::instance->IsUILock() || lines.empty() || IsRunningMessage(speaker)) return;
    const int textID = lines[engine::Random::Range(0, static_cast<int>(lines.size()))];
    StartRoutine(IE_ChatMessage(speaker, TableData::GetText(textID), speaker->talkPosition, 0));
}

// --- NPC quest marks ---

void UICharacter::UpdateQuest() {
    if (engine::Engine::Get().SceneName() == "Title" || !bNpcMarkShow) return;
    // Works on a copy, so the loop stays valid if the list changes during the updates; each
    // reference is tested again before use.
    std::vector<engine::Ref<Actor_Base>> actors;
    for (const ActorUIElement& e : listElement) actors.push_back(e.actor);
    for (const auto& actor : actors)
        if (actor) UpdateNpcQuest(actor.get());
}

void UICharacter::UpdateNpcQuest(Actor_Base* actor) {
    if (!actor || !TableData::instance || !QuestTrigger::instance) return;
    if (!Actor_Base::IsNpcActor(actor->characterType)) return;
    engine::Object* body = actor->object();
    if (!body->activeInHierarchy()) return;
    if (GameSaveData::instance && !GameSaveData::instance->IsShowActor(actor->characterType)) return;
    if (body->layerName() != "NPCActor") return;
    // A quest ready to be cleared takes precedence: its mark is shown and the offer of a new quest
    // is not looked at. Otherwise the clear mark fades out before the offer is checked.
    if (QuestTrigger::instance->GetActorClearQuest(actor->characterType)) {
        ShowNpcQuestClearMark(actor, true);
        return;
    }
    ShowNpcQuestClearMark(actor, false);
    if (TableData::instance->GetAvailableNpcQuestData(actor->characterType)) ShowNpcQuestMark(actor, true, 0);
}

void UICharacter::ShowNpcQuestMark(Actor_Base* actor, bool show, float delay) {
    ActorUIElement* e = FindElement(actor);
    if (!e) return;
    if (engine::UIWidget* mark = ChildWidget(e->uiObject, "questMark"))
        StartRoutine(UIUtility::IE_ShowWidget(show, mark, false, delay, kMarkFade));
}

void UICharacter::ShowNpcQuestClearMark(Actor_Base* actor, bool show) {
    ActorUIElement* e = FindElement(actor);
    if (!e) return;
    if (engine::UIWidget* mark = ChildWidget(e->uiObject, "questClearMark"))
        StartRoutine(UIUtility::IE_ShowWidget(show, mark, false, 0, kClearMarkFade));
}

void UICharacter::EnableEveryNpcQuestMark(bool on) {
    if (bShutDownNpcMark || on == bNpcMarkShow) return;
    bNpcMarkShow = on;
    if (on) {
        // Goes through the full refresh, so only characters with a quest to show get a mark back.
        UpdateQuest();
        return;
    }
    for (const ActorUIElement& e : listElement)
        if (engine::UIWidget* mark = ChildWidget(e.uiObject, "questMark"))
            StartRoutine(UIUtility::IE_ShowWidget(false, mark, false, 0, kMarkOffFade));
}

void UICharacter::ShutDownNpcMark(bool off) {
    // The switch has to come before the flag when shutting down: once `bShutDownNpcMark` is set,
    // EnableEveryNpcQuestMark ignores its calls and the marks would stay on.
    EnableEveryNpcQuestMark(!off);
    bShutDownNpcMark = off;
}

void UICharacter::ShowElement(CharacterType type, bool show) {
    // Covers every element of the type, where FindElement stops at the first. Hiding takes the
    // bubble and marks along, as they are children of the element.
    for (const ActorUIElement& e : listElement)
        if (e.actor && e.actor->characterType == type && e.uiObject) e.uiObject->SetActive(show);
}

void UICharacter::OnSelectedCharacter(Actor_Base* actor) {
    ActorUIElement* e = FindElement(actor);
    if (!e || !e->uiObject) return;
    if (engine::Object* arrow = e->uiObject->Find("arrowObject")) arrow->SetActive(true);
}
