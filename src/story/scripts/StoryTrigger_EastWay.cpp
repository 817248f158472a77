/*
 * Sets up the east way for the current quests at scene start and carries out the walks, fades and
 * scene changes asked for by trigger codes. OnStart runs six checks after the base class, and
 * several of them set the same actors, so the last check that applies decides who is seen and
 * where. The handlers in Codes() work on the actors and anchors listed in Needs(). Most of them
 * only order timed walks; the others fade the screen, unlock a map or leave for the cafe.
 */
#include "story/scripts/StoryTrigger_EastWay.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(StoryTrigger_EastWay);

namespace {

using C = CharacterType;

constexpr int kCocoStory = 102701;
constexpr int kDateStory = 107110;
constexpr int kFestivalMorningStory = 118001;
constexpr float kLightDelay = 0.2f;
constexpr float kLightSeconds = 2.0f;

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

void StoryTrigger_EastWay::OnStart() {
    StoryTrigger_Base::OnStart();
    // The order matters: CheckQuest_11 hides Jose, Coco and Anne whenever quest 11 is not on
    // offer, and the later checks bring back those they need. Run last, it would hide Jose and
    // Anne on the picnic date and Coco during quest 140.
    CheckQuest_11();
    CheckQuest_20();
    CheckQuest_52();
    CheckQuest_140();
    CheckQuest_150();
    CheckQuest_151();
}

void StoryTrigger_EastWay::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_EastWay::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_EastWay>({
        {"BuildTaroStore", &StoryTrigger_EastWay::OnBuildTaroStore},
        {"MoveJean", &StoryTrigger_EastWay::OnMoveJean},
        {"VozaVezezHide", &StoryTrigger_EastWay::OnVozaVezezHide},
        {"UnlockWheatField", &StoryTrigger_EastWay::OnUnlockWheatField},
        {"ReturnCafe", &StoryTrigger_EastWay::OnReturnCafe},
        {"MoveAnne", &StoryTrigger_EastWay::OnMoveAnne},
        {"MoveFranky", &StoryTrigger_EastWay::OnMoveFranky},
        {"MoveVozaVezez", &StoryTrigger_EastWay::OnMoveVozaVezez},
        {"MoveDaisyFuchsia", &StoryTrigger_EastWay::OnMoveDaisyFuchsia},
    });
    return table;
}

const StoryNeeds& StoryTrigger_EastWay::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 8);
        n.anchors.push_back("Pos_11");
        // Pos_09, Pos_10 and Pos_12 are left out because no check or handler here uses them.
        for (const std::string& a : StoryAnchors("Pos_{0:00}", 13, 20)) n.anchors.push_back(a);
        n.anchors.push_back("DateFood");
        n.anchors.push_back("HideBush");
        n.characters = {C::Jose, C::Coco, C::Anne, C::Jean, C::Franky, C::Voza, C::Vezez, C::Ruby};
        n.states = {{C::Jean, "Sit_Down", ""}};
        return n;
    }();
    return needs;
}

void StoryTrigger_EastWay::CheckQuest_11() {
    const bool staged = IsQuestOnOffer(11);
    if (staged) OnShowStroy_ID(kCocoStory, 1.0f);
    ShowActors({C::Jose, C::Coco, C::Anne}, staged);
}

void StoryTrigger_EastWay::CheckQuest_20() {
    // Until quest 11 is cleared, Anne stays as CheckQuest_11 set her.
    if (!IsQuestClear(11)) return;
    ActiveActor(C::Anne, IsQuestOpen(20), false, "");
    SetActorPosition(C::Anne, "Pos_04", "", true);
}

void StoryTrigger_EastWay::CheckQuest_52() {
    if (!IsQuestProgress(52)) return;
    OnShowStroy_ID(kDateStory, 0);
    ShowActors({C::Jose, C::Anne}, true);
    // This overrides the Pos_04 that CheckQuest_20 may just have given Anne.
    PlaceActors({{C::Jose, "Pos_07", ""}, {C::Anne, "Pos_08", ""}});
    SetActive(FindAnchor("DateFood"), true);
    SetActive(FindAnchor("HideBush"), true);
}

void StoryTrigger_EastWay::CheckQuest_140() {
    // There is no hiding branch: outside quest 140 Coco keeps the state from CheckQuest_11.
    if (IsQuestProgress(140) && !IsQuestClear(140)) ActiveActor(C::Coco, true, false, "Pos_11");
    SetActive(festivalDeco.get(), IsFestivalDecoTime());
}

void StoryTrigger_EastWay::CheckQuest_150() {
    // The special event is asked about only while quest 150 is in progress. When it says no, the
    // other branch hides Jean and Franky, so the morning scene is not staged again.
    if (IsQuestProgress(150) && OnceBySpecialEvent(SpecialEventType::Quest150_EastWay)) {
        ActiveActor(C::Jean, true, false, "Pos_14");
        ActorPlayAnimation(C::Jean, "Sit_Down", 0);
        ActiveActor(C::Franky, true, false, "Pos_13");
        ShowActors({C::Voza, C::Vezez}, false);
        OnShowStroy_ID(kFestivalMorningStory, 0);
    } else {
        ShowActors({C::Jean, C::Franky}, false);
    }
}

void StoryTrigger_EastWay::CheckQuest_151() {
    // Quest 151 must be cleared while quest 150 is still in progress; in all other cases Ruby is
    // hidden and the light stays as it is.
    if (IsQuestProgress(150) && IsQuestClear(151)) {
        ActiveActor(C::Anne, true, false, "Pos_17");
        SetActorPosition(C::Ruby, "Pos_18", "", true);
        if (dirLight) StartRoutine(IE_InitLight(lightColor));
    } else {
        ActiveActor(C::Ruby, false, false, "");
    }
}

engine::Routine StoryTrigger_EastWay::IE_InitLight(engine::Color color) {
    // This is a plain function that hands on the blend's routine, so the light is read when it is
    // called, which is why the caller tests dirLight first.
    return UIUtility::IE_LightBlend(dirLight.get(), color, kLightDelay, kLightSeconds);
}

void StoryTrigger_EastWay::OnBuildTaroStore() {
    // Both fades are ordered at once and kept apart by their delays: out from 0 to 1.25 s, back
    // from 2 to 3.25 s, with the screen covered for 0.75 s between.
    FadeScreen(true, 1.25f, 0);
    FadeScreen(false, 1.25f, 2);
}

void StoryTrigger_EastWay::OnMoveJean() { WalkActors({{C::Jean, "Pos_16", 1.3f, 0, 1.3f}}); }

void StoryTrigger_EastWay::OnVozaVezezHide() {
    WalkActors({{C::Voza, "Pos_05", 1.2f, 0, 1}, {C::Vezez, "Pos_06", 1.7f, 0.3f, 1}});
    ChangeCharacterAnimationSpeed(C::Vezez, 1.7f, 0);
}

void StoryTrigger_EastWay::OnUnlockWheatField() {
    // Without a save object the code passes and nothing is unlocked.
    if (GameSaveData::instance) GameSaveData::instance->UnlockMap(SceneType::WheatField);
}

void StoryTrigger_EastWay::OnReturnCafe() { ChangeScene(SceneType::ForestCafe, 0.5f, 1.5f); }

void StoryTrigger_EastWay::OnMoveAnne() { WalkActors({{C::Anne, "Pos_03", 1.2f, 0.5f, 1}}); }

void StoryTrigger_EastWay::OnMoveFranky() { WalkActors({{C::Franky, "Pos_15", 1.5f, 0, 1.5f}}); }

void StoryTrigger_EastWay::OnMoveVozaVezez() {
    WalkActors({{C::Voza, "Pos_01", 1.4f, 0, 1}, {C::Vezez, "Pos_02", 1.4f, 0.7f, 1}});
}

// During the festival the heroes stand in for Daisy and Fuchsia.
void StoryTrigger_EastWay::OnMoveDaisyFuchsia() {
    WalkActors({{C::Voza, "Pos_19", 1.3f, 0, 1.3f}, {C::Vezez, "Pos_20", 1.3f, 0.5f, 1.3f}});
}
