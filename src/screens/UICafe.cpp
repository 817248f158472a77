/*
 * Runs a cafe visit in two halves that share static state. In the hall, a yes or an invitation
 * starts IE_Wait, whose end calls OnEnterNpc; that picks the guest, sends the actor in and leaves
 * the type in `curCharacterType`. In the serving scene, OnNPCEatFood reads that type for the
 * favourite bonus and adds to the two sums, while Update lets the gauges climb toward them. A full
 * sum or the end button reaches EndServing, which after a delay hands the satisfaction ratio to
 * the scene's story trigger.
 */
#include "screens/UICafe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "story/UIStory.h"
#include "story/scripts/StoryTrigger_CafeRoom.h"
#include "story/scripts/StoryTrigger_CafeRoomServing.h"
#include "world/CafeRoomActorGenerator.h"

ENGINE_COMPONENT(UICafe);

UICafe* UICafe::instance = nullptr;
CharacterType UICafe::curCharacterType = CharacterType::None;
bool UICafe::bInvitedCustomer = false;
ServiceGrade UICafe::lastRewardGrade = ServiceGrade::Bad;

namespace {

constexpr int kStaffQuest = 120;      // Daisy and Franky mind the cafe: some guests stay away
constexpr int kTutorialQuest = 12;    // the first guests: Jean comes first
constexpr float kWaitSeconds = 3.5f;
constexpr uint64_t kBellDelaySamples = 5000;
constexpr engine::Vec3 kMarkerStart{-70, 125, 0};
// An empty gauge puts its marker at y 125, a half-full one at 300 and a full one at 475.
constexpr float kMarkerRise = 350;    // virtual pixels from an empty to a full gauge
constexpr float kFullRate = 0.2f;     // fill per second
constexpr float kSatisfactionRate = 0.15f;
// As 350 pixels make a full gauge, 15 pixels mean that fullness leads by about 0.043 of a fill.
constexpr float kMarkerGap = 15;      // the fullness marker shows once this far above the other

bool StaffQuestRunning() { return GameSaveData::instance && GameSaveData::instance->IsPlayingQuest(kStaffQuest); }

// While the staff quest runs, the guests who stand in for the staff do not visit.
bool PassesQuestFilter(CharacterType type) {
    if (!StaffQuestRunning()) return true;
    return type != CharacterType::Fuchsia && type != CharacterType::Franky && type != CharacterType::Daisy;
}

int SatisfactionText(float fill) {
    if (fill < 0.4f) return 2304;
    if (fill < 0.7f) return 2305;
    if (fill < 0.9f) return 2306;
    return 2307;
}

// One frame of a gauge: after its pause the fill climbs toward `target` at
// `rate` per second and its marker follows.
void RiseGauge(engine::UISprite* gauge, engine::Object* marker, float& pause, float target, float rate) {
    // `pause` keeps counting below zero and stays spent until the next dish sets it again.
    pause -= engine::Time::delta();
    if (pause > 0 || !gauge) return;
    if (gauge->fillAmount < target) {
        // The cap stops the last step from passing the target: from 0.01 at 0.2 per second, a
        // target of 0.5 is reached after about 2.45 s.
        gauge->SetFillAmount(std::min(target, gauge->fillAmount + rate * engine::Time::delta()));
        if (marker) marker->localPosition = {kMarkerStart.x, gauge->fillAmount * kMarkerRise + kMarkerStart.y, 0};
    }
}

}  // namespace

void UICafe::Describe(engine::Fields& f) {
    f("waitDlg", &UICafe::waitDlg);
    f("servingUI", &UICafe::servingUI);
    f("MaxFull", &UICafe::MaxFull);
    f("MaxSatisfaction", &UICafe::MaxSatisfaction);
    f.Method("OnStartWait", &UICafe::OnStartWait);
    f.Method("StartWaiting", &UICafe::StartWaiting);
    f.Method("CancelWaiting", &UICafe::CancelWaiting);
    f.Method("OnShowServingUI", &UICafe::OnShowServingUI);
    f.Method("OnEndServing", &UICafe::OnEndServing);
}

void UICafe::Awake() {
    instance = this;
    // Quest code asks for the grade through this hook. It reads a static, so it holds no pointer
    // to this screen.
    QuestTrigger::cafeServiceGrade = [] { return std::optional<ServiceGrade>(lastRewardGrade); };
}

void UICafe::OnDestroy() {
    // A screen already replaced as `instance` must leave the newer one's pointer and hook in
    // place.
    if (instance != this) return;
    instance = nullptr;
    QuestTrigger::cafeServiceGrade = nullptr;
}

engine::UIPanel* UICafe::PanelOf(engine::Object* o) { return o ? o->GetComponent<engine::UIPanel>() : nullptr; }

void UICafe::Start() {
    engine::Object* ui = servingUI.get();
    if (!ui) return;
    gaugeSatisfaction = engine::FindComponent<engine::UISprite>(ui, "gauge");
    gaugeFull = engine::FindComponent<engine::UISprite>(ui, "gauge2");
    for (engine::UISprite* gauge : {gaugeSatisfaction.get(), gaugeFull.get()})
        if (gauge) gauge->SetFillAmount(0.01f);
    tsFull = ui->Find("Full");
    tsSatisfaction = ui->Find("Satisfaction");
    for (engine::Object* marker : {tsFull.get(), tsSatisfaction.get()})
        if (marker) marker->localPosition = kMarkerStart;
    if (tsFull) tsFull->SetActive(false);
}

void UICafe::Update() {
    if (!servingUI || !tsFull || !tsSatisfaction) return;
    // The gap is measured between the drawn markers, not the sums, so the fullness marker can
    // appear or vanish while the gauges climb. SetActive runs only when the answer changes.
    const bool apart = tsFull->localPosition.y - tsSatisfaction->localPosition.y >= kMarkerGap;
    if (apart != bShowFullUI) {
        bShowFullUI = apart;
        tsFull->SetActive(apart);
    }
    RiseGauge(gaugeFull.get(), tsFull.get(), curFullDelay, static_cast<float>(curFull) / MaxFull, kFullRate);
    RiseGauge(gaugeSatisfaction.get(), tsSatisfaction.get(), curSatisfactionDelay,
              static_cast<float>(curSatisfaction) / MaxSatisfaction, kSatisfactionRate);
    // The label follows the drawn fill: a dish that lifts satisfaction from 35 to 75 shows text
    // 2304 first, then 2305 and 2306 on the way up.
    if (curSatisfactionDelay <= 0 && gaugeSatisfaction)
        if (auto* label = engine::FindComponent<engine::UILabel>(tsSatisfaction.get(), "label"))
            label->text = TableData::GetText(SatisfactionText(gaugeSatisfaction->fillAmount));
}

// ---------------------------------------------------------------- hall

void UICafe::OnStartWait() {
    if (!UIYesNoButton::instance) return;
    const char* portrait = StaffQuestRunning() ? "daisy_c" : "voza_c";
    UIYesNoButton::instance->ShowUI(TableData::GetText(38), portrait, [this] { StartWaiting(); },
                                    [this] { CancelWaiting(); }, 0);
    if (UIStory::instance) UIStory::instance->OnShowMarkFromLocal(false, nullptr, {0, 0}, 1);
}

void UICafe::StartWaiting() {
    StartRoutine(IE_Wait());
    if (auto* hall = dynamic_cast<StoryTrigger_CafeRoom*>(StoryTrigger_Base::instance)) hall->OnWaitCustomer();
}

void UICafe::OnInviteCharacter(CharacterType type) {
    inviteCharacterType = type;
    bInvitedCustomer = true;
    StartWaiting();
}

bool UICafe::IsWaiting() const { return waitDlg && waitDlg->activeInHierarchy(); }

engine::Routine UICafe::IE_Wait() {
    if (UIGameHUD* hud = UIGameHUD::instance) {
        hud->EnableMenuButton(false, 0.5f);
        hud->EnableSideMenuButton(false, 0.5f);
    }
    StartRoutine(UIUtility::IE_ShowPanel(true, PanelOf(waitDlg.get()), false, 0.4f, 1));
    engine::UISprite* gauge = engine::FindComponent<engine::UISprite>(waitDlg.get(), "Guauge");
    // Held as a Ref and tested again each frame, because the sprite can be destroyed while the
    // routine is suspended.
    engine::Ref<engine::UISprite> fill = gauge;
    if (fill) fill->SetFillAmount(0.01f);
    co_await engine::Wait(0.8f);
    KM_EffectSound::PlaySound("Ticktock");
    for (float t = 0;;) {
        co_await engine::NextFrame();
        t += engine::Time::delta();
        // Halfway, at 1.75 s, the fill is 0.01 + 0.99 * 0.5 = 0.505; the clamp holds it at 1 when
        // the last frame overshoots 3.5 s.
        if (fill) fill->SetFillAmount(0.01f + 0.99f * std::clamp(t / kWaitSeconds, 0.0f, 1.0f));
        if (t >= kWaitSeconds) break;
    }
    OnEnterNpc();
}

// The pick has three sources in rising priority: a random allowed guest, Jean while the tutorial
// quest runs without its "@Invite" value, and the invited character, who overrides both.
void UICafe::OnEnterNpc() {
    KM_EffectSound::PlaySound("Bell", kBellDelaySamples);
    StartRoutine(UIUtility::IE_ShowPanel(false, PanelOf(waitDlg.get()), true, 0, 0.5f));
    GameSaveData* save = GameSaveData::instance;
    CafeRoomActorGenerator* generator = CafeRoomActorGenerator::instance;
    if (!save || !generator) return;

    std::vector<CharacterType> candidates;
    // Walks the enum by number, so a character placed between Coco and Zoredo joins the draw and
    // one outside does not.
    for (int v = static_cast<int>(CharacterType::Coco); v <= static_cast<int>(CharacterType::Zoredo); ++v) {
        const auto type = static_cast<CharacterType>(v);
        if (save->CanEnterCafe(type, true) && PassesQuestFilter(type)) candidates.push_back(type);
    }
    // An invited guest comes even when every allowed guest came lately: its letter is spent.
    if (candidates.empty() && inviteCharacterType == CharacterType::None) return;
    CharacterType pick = CharacterType::None;
    if (!candidates.empty()) pick = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    if (save->IsPlayingQuest(kTutorialQuest) && !save->HasQuestEventValue(kTutorialQuest, "@Invite")) {
        save->ForceResetLastVisitor();
        pick = CharacterType::Jean;
    }
    if (inviteCharacterType != CharacterType::None) {
        pick = inviteCharacterType;
        // Cleared here so that the next wait does not bring the same character again;
        // `bInvitedCustomer` stays set until ResetInvite.
        inviteCharacterType = CharacterType::None;
    }
    save->OnEnterCafeVisitor(pick);
    generator->ActorEnter(pick);
    curCharacterType = pick;
}

// ---------------------------------------------------------------- serving

void UICafe::OnShowServingUI() { StartRoutine(UIUtility::IE_ShowPanel(true, PanelOf(servingUI.get()), false, 0, 0.5f)); }

void UICafe::OnNPCEatFood(const FoodItemRow* food, float endDelay) {
    if (!food) return;
    int bonus = 0;
    if (const GameSaveData* save = GameSaveData::instance)
        for (int item : {400101, 400103, 400104, 400106})
            if (save->GetItemCount(item) > 0) ++bonus;
    const NPCCardRow* card = TableData::instance ? TableData::instance->GetNpcInfoFromCharacterType(curCharacterType) : nullptr;
    if (card && (food->ID == card->Favor01 || food->ID == card->Favor02 || food->ID == card->Favor03)) bonus += 4;

    // Example: satisfaction 80, a dish worth 15, two of the four furniture items owned and a
    // favourite give 80 + 15 + 2 + 4 = 101, which is stored as 100 and ends the service.
    const int full = curFull + food->Full;
    const int sat = curSatisfaction + food->FoodValue + bonus;
    curFull = std::min(MaxFull, full);
    curSatisfaction = std::min(MaxSatisfaction, sat);
    // Each dish restarts both pauses, so a gauge still climbing halts for about a second before it
    // goes on to the new sum.
    curFullDelay = 1;
    curSatisfactionDelay = 1.1f;
    if (sat >= MaxSatisfaction || full >= MaxFull) EndServing(endDelay);
}

void UICafe::OnEndServing() { EndServing(0.5f); }

void UICafe::EndServing(float delay) {
    if (isServingEnd) return;
    // Set before the wait starts: CanEatFood turns false at once, and a later full gauge or button
    // press neither starts a second end nor changes the delay.
    isServingEnd = true;
    servingEndCo = StartRoutine(IE_ServingEnd(delay));
}

engine::Routine UICafe::IE_ServingEnd(float delay) {
    co_await engine::Wait(delay);
    // The ratio is read after the wait, and nothing is reported when the current trigger is not
    // the serving scene's.
    if (auto* serving = dynamic_cast<StoryTrigger_CafeRoomServing*>(StoryTrigger_Base::instance))
        serving->OnServingEnd(GetServingRatio());
}

float UICafe::GetServingRatio() const {
    return MaxSatisfaction > 0 ? static_cast<float>(curSatisfaction) / MaxSatisfaction : 0.0f;
}

void UICafe::SetLastServiceGrade(float ratio) {
    // Every ordered comparison with a NaN is false, so without this return it would fall through
    // to Excellent.
    if (std::isnan(ratio)) return;
    if (ratio < 0.3f) lastRewardGrade = ServiceGrade::Bad;
    else if (ratio < 0.7f) lastRewardGrade = ServiceGrade::Normal;
    else if (ratio < 0.9f) lastRewardGrade = ServiceGrade::Good;
    else lastRewardGrade = ServiceGrade::Excellent;
}
