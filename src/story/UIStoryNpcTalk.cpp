// The dialogue panel's NPC talk: a tap on a townsperson, its small talk, and
// the offer board's accept, payment and quest start.
#include <string>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Text.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIQuest.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "story/UICharacter.h"
#include "story/UINpcQuestUseEffect.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"

namespace {

constexpr float kLockFade = 0.75f;
constexpr float kReadyQuestDelay = 2.0f;  // a ready quest completes this long after the tap
constexpr float kBoardFade = 0.5f;
constexpr int kMaxQuestsInProgress = 3;
constexpr int kConfirmText = 50;          // "Spend {0} forest energy ...?"
constexpr int kNoEnergyText = 51;
constexpr int kQuestsFullText = 52;
constexpr float kRefusalSeconds = 2.5f;
constexpr int kMiddleStrip = 1;
constexpr float kEffectHold = 1.0f;       // the board's effect before it hides
constexpr float kBoardHideHold = 0.7f;
constexpr float kBoxHideHold = 0.7f;

engine::Object* Child(engine::Object* parent, std::string_view name) { return parent ? parent->Find(name) : nullptr; }

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

// The small-talk portrait: the townsperson forms of the heroes wear the heroes' own.
std::string TalkPortrait(CharacterType type) {
    // Without these two cases the portrait would be the lowercased enum name, such as "voza_npc"
    // instead of "voza".
    if (type == CharacterType::Voza_Npc) return "voza";
    if (type == CharacterType::Vezez_Npc) return "vezez";
    return engine::ToLower(engine::EnumName(type));
}

}  // namespace

// A ready quest wins over small talk and returns before the box or the lock is touched. Otherwise
// the box is filled first, then faded in, and an available offer opens beside it.
void UIStory::OnNpcTalk(Actor_Base* npc, float delay) {
    // IsTalking stays true until the box has faded out, so a second tap cannot change the text in
    // an open box.
    if (!npc || IsTalking()) return;
    currentStoryID = 0;
    // The box can be inactive while an earlier routine is still pending; stopping it keeps two
    // fades from driving the same widget.
    StopRoutine(prevTalkCo);

    const CharacterType type = npc->characterType;
    if (QuestTrigger::instance) {
        if (const QuestRow* ready = QuestTrigger::instance->GetActorClearQuest(type)) {
            QuestTrigger::instance->OnQuestCompelete(ready->ID, kReadyQuestDelay, false);
            if (UICharacter::instance) UICharacter::instance->ShowNpcQuestClearMark(npc, false);
            return;
        }
    }

    // Without a line of its own the townsperson says nothing: the box would
    // show the last speaker's words and face.
    TableData* tables = TableData::instance;
    const NpcTalkRow* talk = tables ? tables->GetNextNpcTalkData(type) : nullptr;
    // Returning here, ahead of the lock below, means a townsperson without a line leaves the
    // screen usable.
    if (!talk) return;

    engine::Object* box = talkBoard.get();
    if (auto* label = engine::FindComponent<engine::UILabel>(box, "label"))
        label->text = "[000000]" + TableData::GetText(talk->TextID);
    if (auto* icon = engine::FindComponent<engine::UISprite>(box, "icon")) icon->spriteName = TalkPortrait(talk->Type);
    prevTalkCo = StartRoutine(IE_ShowTalkBox(true, delay));

    if (const NpcQuestRow* offer = tables->GetAvailableNpcQuestData(type))
        if (UICharacter::instance && UICharacter::instance->IsEnableNpcMark()) OnShowNpcQuestMenu(true, offer);

    // Small talk has no end action of its own, so the callback left by an earlier line must not
    // run when this one closes.
    closeCallback.Clear();
    EnableUILock(true, kLockFade);
}

void UIStory::OnAcceptNpcQuest() {
    // The paying flag keeps the question from opening again while a particle is on its way.
    if (!curNpcQuest || !UIYesNoButton::instance || bNpcQuestPaying) return;
    const std::string question =
        engine::Format(TableData::GetText(kConfirmText), curNpcQuest->NeedEnergy);
    // The answer comes later, when this panel may be gone, so the lambda looks up the instance
    // again and does not capture this.
    UIYesNoButton::instance->ShowUI(
        question, "forestPoint", [] { if (UIStory::instance) UIStory::instance->OnConfirmQuest(); }, nullptr, 0);
    engine::Object* tutorial = Child(questBoard, "tutorial");
    if (tutorial && tutorial->activeSelf())
        if (auto* widget = tutorial->GetComponent<engine::UIWidget>())
            StartRoutine(UIUtility::IE_ShowWidget(false, widget, false, 0, kBoardFade));
}

void UIStory::OnConfirmQuest() {
    if (curNpcQuest) OnUseEnergy();
}

// The refusals and the template check come before any state changes, so a failed attempt leaves
// the offer on the board and the flag down.
void UIStory::OnUseEnergy() {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !curNpcQuest || bNpcQuestPaying) return;
    // Exact energy is enough: with a need of 5, a balance of 5 passes and 4 brings the caption.
    if (save->GetForestEnergy() < curNpcQuest->NeedEnergy) {
        ShowAndCloseCaption(kNoEnergyText, kMiddleStrip, kRefusalSeconds, "vezez_c");
        return;
    }
    // Two quests in progress leave room for this one; three refuse it.
    if (save->GetQuestCount() >= kMaxQuestsInProgress) {
        ShowAndCloseCaption(kQuestsFullText, kMiddleStrip, kRefusalSeconds, "voza_c");
        return;
    }
    engine::Object* source = energyUseEffect.get();
    UINpcQuestUseEffect* effectTemplate = source ? source->GetComponent<UINpcQuestUseEffect>() : nullptr;
    if (!effectTemplate) {
        engine::Log::Error("UIStory has no energyUseEffect with a UINpcQuestUseEffect: the offer cannot be paid");
        return;
    }
    // The template stays in place for later offers. The copy shares its parent, so copying the
    // local position puts it on the same spot.
    engine::Object* clone = engine::Prefabs::Clone(source, source->parent());
    UINpcQuestUseEffect* effect = clone ? clone->GetComponent<UINpcQuestUseEffect>() : nullptr;
    if (!effect) return;
    clone->localPosition = source->localPosition;
    clone->localScale = {1, 1, 1};
    // The particle carries its own quest because curNpcQuest can change before it arrives. Set
    // this and the flag before StartMove.
    effect->paidQuest = curNpcQuest;
    bNpcQuestPaying = true;
    effect->StartMove(curNpcQuest->NeedEnergy);
    SetActive(Child(questBoard, "freezeBoard"), true);
}

void UIStory::OnEnergyMoveComplete(const NpcQuestRow* paidQuest) {
    StartRoutine(IE_StartNewQuest(paidQuest ? paidQuest : curNpcQuest));
}

// The waits add up to 1.0 + 0.7 + 0.7 = 2.4 s. The board starts to hide at 1.0 s and the box at
// 1.7 s; with its 0.5 s fade the box is gone by about 2.2 s, before the story needs it again.
engine::Routine UIStory::IE_StartNewQuest(const NpcQuestRow* quest) {
    // The flag must drop here too, or OnAcceptNpcQuest and OnUseEnergy would refuse every later
    // offer.
    if (!quest) {
        bNpcQuestPaying = false;
        co_return;
    }
    SetActive(Child(questBoard, "effectBg"), true);
    co_await engine::Wait(kEffectHold);
    OnShowNpcQuestMenu(false, nullptr);
    co_await engine::Wait(kBoardHideHold);
    // A plain fade: none of the box's end work, so the screen stays locked
    // for the story or the popup.
    if (engine::UIWidget* box = talkBoard ? talkBoard->GetComponent<engine::UIWidget>() : nullptr)
        StartRoutine(UIUtility::IE_ShowWidget(false, box, false, 0, kBoardFade));
    co_await engine::Wait(kBoxHideHold);

    // A story takes precedence: the quest is started directly only when the row has no story. With
    // neither id, just the cleanup below runs.
    if (quest->StoryID > 0) {
        ShowTalk(quest->StoryID, nullptr, 0, CharacterType::None, false, -1);
    } else if (quest->QuestID > 0) {
        if (GameSaveData::instance) GameSaveData::instance->StartQuest(quest->QuestID);
        if (UIQuest::instance) UIQuest::instance->OnShowQuestPopup(quest->QuestID, true, 0);
    }
    if (UICharacter::instance && GameLoader::instance)
        if (Actor_Base* offerer = GameLoader::instance->GetActorByType(quest->Type))
            UICharacter::instance->ShowNpcQuestMark(offerer, false, 0);
    // Undoes the freeze set in OnUseEnergy, so the board is usable for the next offer.
    SetActive(Child(questBoard, "freezeBoard"), false);
    SetActive(Child(questBoard, "effectBg"), false);
    bNpcQuestPaying = false;
}
