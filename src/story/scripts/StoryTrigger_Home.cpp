/*
 * Decides who is at home when the scene starts and answers the dialogue codes that play there.
 * OnStart runs a fixed row of rules over the same few actors; some set visibility both ways and
 * others only override it, so the last rule that applies wins. Two of the rules also open a story,
 * guarded to happen once. The codes work apart from the rules and only move actors, unlock or mark
 * shortcut buttons and shake the camera.
 */
#include "story/scripts/StoryTrigger_Home.h"

#include <utility>

#include "engine/scene/Object.h"
#include "world/SceneCamera.h"

ENGINE_COMPONENT(StoryTrigger_Home);

namespace {

using C = CharacterType;
using F = SpecialEventType;

constexpr int kTutorialQuest = 1;
constexpr const char* kHomeMarker = "@Home";
constexpr int kCrossRoadCaption = 100201;
constexpr int kCrossRoadHint = 100202;   // Voza's bubble
constexpr int kYoyoTalkStory = 113710;
constexpr int kFamilyStory = 118201;
constexpr float kCaptionDelay = 2.0f;
constexpr float kCaptionSeconds = 3.0f;
constexpr float kCrossRoadDelay = 3.5f;
constexpr float kHintDelay = 5.0f;
constexpr float kButtonMarkSeconds = 5.0f;
constexpr float kShakeSeconds = 1.0f;
constexpr float kShakeIntensity = 0.5f;
constexpr const char* kShakeCurve = "CameraShake2";

}  // namespace

void StoryTrigger_Home::OnStart() {
    StoryTrigger_Base::OnStart();
    // In this order: a later rule may show or hide whom an earlier one set.
    CheckTutorial();
    // Example of the order at work: with quest 114 in progress and 45 not on offer, CheckQuest45
    // hides Yoyo and CheckQuest114 shows him again. Swapped, he would stay hidden.
    CheckQuest03();
    CheckQuest45();
    CheckQuest69();
    CheckQuest70();
    CheckQuest113();
    CheckQuest114();
    CheckQuest_140();
    CheckQuest_150();
    Check_Festival();
}

void StoryTrigger_Home::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Home::Codes() const {
    // Built on the first call and then reused, so entries must not depend on the state of one
    // visit.
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_Home>({
        {"ShowCrossRoad", &StoryTrigger_Home::OnShowCrossRoadMark},
        {"ChichiMoveFarm", &StoryTrigger_Home::OnChichiMoveFarm},
        {"MoveVozaVezez", &StoryTrigger_Home::OnMoveVozaVezez},
        {"MoveVozaVezez2", &StoryTrigger_Home::OnMoveVozaVezez2},
        {"CameraShakeSmall", &StoryTrigger_Home::OnCameraShakeSmall},
        {"ChichiYoyoMove", nullptr},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Home::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        // Gives "Pos_01" to "Pos_06", the anchors the walks and placings below use.
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 6);
        n.characters = {C::Vezez, C::Voza, C::Chichi, C::Yoyo, C::Zoredo};
        n.curves = {kShakeCurve};
        return n;
    }();
    return needs;
}

// Passes false last, where OnChichiMoveFarm passes true for the farm; the crossroad's mark comes
// separately, from OnShowCrossRoadMark.
void StoryTrigger_Home::ShowCrossRoad() { UnlockShortcut(ShortcutType::CrossRoad, true, false); }

// --- start rules

void StoryTrigger_Home::CheckTutorial() {
    // The marker lets the tutorial through once. The caption then shows from 2 s to 5 s, the
    // crossroad button appears at 3.5 s while it is still up, and Voza's bubble follows at 5 s as
    // it ends.
    if (!OnceByQuestMarker(kTutorialQuest, kHomeMarker)) return;
    OnShowCloseCaption(kCrossRoadCaption, kCaptionDelay, kCaptionSeconds, 0);
    DelayedEvent([this] { ShowCrossRoad(); }, kCrossRoadDelay, false);
    OnShowChatMessage(C::Voza, kCrossRoadHint, kHintDelay, {0, 0});
}

// The condition itself is the visibility, so this rule also hides Chichi while quest 3 is neither
// in progress nor clear. The later rules build on that result.
void StoryTrigger_Home::CheckQuest03() { ShowActors({C::Chichi}, IsQuestClearOrProgress(3)); }

void StoryTrigger_Home::CheckQuest45() {
    if (IsQuestOnOffer(45)) {
        ShowActors({C::Chichi}, false);
        ShowActors({C::Yoyo}, true);
    } else {
        // Only Yoyo is hidden here; Chichi keeps what CheckQuest03 decided.
        ShowActors({C::Yoyo}, false);
    }
}

// Has no else branch on purpose of the order: outside quest 69 the result of the earlier rules
// must stand. CheckQuest70 works the same way.
void StoryTrigger_Home::CheckQuest69() {
    if (IsQuestProgress(69)) ShowActors({C::Chichi}, false);
}

void StoryTrigger_Home::CheckQuest70() {
    if (IsQuestProgress(70)) ShowActors({C::Chichi}, false);
}

void StoryTrigger_Home::CheckQuest113() {
    // The quest is tested first, so the once-only event is not even asked about before quest 113
    // is clear.
    if (!IsQuestClear(113) || !OnceBySpecialEvent(F::Quest113_YoYoTalk)) return;
    OnShowStroy_ID(kYoyoTalkStory, 0.5f);
    ShowActors({C::Yoyo}, true);
    // Placed before the walk, so that Chichi sets out from Pos_04 towards Pos_05.
    PlaceActors({{C::Chichi, "Pos_04", ""}});
    WalkActors({{C::Chichi, "Pos_05", 1.2f}});
}

void StoryTrigger_Home::CheckQuest114() {
    if (IsQuestProgress(114)) ShowActors({C::Yoyo}, true);
}

void StoryTrigger_Home::CheckQuest_140() {
    if (festivalDeco) festivalDeco->SetActive(IsFestivalDecoTime());
}

void StoryTrigger_Home::CheckQuest_150() {
    // On the one visit that passes both tests, Yoyo and Zoredo take the place of the heroes for
    // the story. On any other visit Zoredo is hidden and the heroes are left as they were.
    if (IsQuestProgress(150) && OnceBySpecialEvent(F::Quest150_Home)) {
        ShowActors({C::Yoyo, C::Zoredo}, true);
        ShowActors({C::Voza, C::Vezez}, false);
        OnShowStroy_ID(kFamilyStory, 0);
    } else {
        ShowActors({C::Zoredo}, false);
    }
}

// Runs last, so on a festival day Chichi is hidden even if a quest rule has just shown her.
void StoryTrigger_Home::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Chichi}, false);
}

// --- codes

void StoryTrigger_Home::OnShowCrossRoadMark() { ShowButtonMark(ShortcutType::CrossRoad, kButtonMarkSeconds); }

void StoryTrigger_Home::OnChichiMoveFarm() {
    WalkActors({{C::Chichi, "Pos_01", 1.2f}});
    UnlockShortcut(ShortcutType::Farm, true, true);
}

void StoryTrigger_Home::OnMoveVozaVezez() { WalkActors({{C::Voza, "Pos_02", 1.4f}, {C::Vezez, "Pos_03", 1.4f, 0.2f}}); }

// Despite the name only Voza walks here, on to Pos_06.
void StoryTrigger_Home::OnMoveVozaVezez2() { WalkActors({{C::Voza, "Pos_06", 1.2f, 0.5f}}); }

void StoryTrigger_Home::OnCameraShakeSmall() {
    if (SceneCamera::instance)
        SceneCamera::instance->CameraShake(kShakeSeconds, 0, kShakeIntensity, kShakeCurve, true, true);
}
