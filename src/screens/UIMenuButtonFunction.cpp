/*
 * Turns button presses into scene changes, cafe calls and two timed rests. The scene moves differ
 * only in target and sound and run through Visit; OnStartGame alone changes scene without it.
 * Nearly all handlers first ask CheckButtonDelay, so an accepted press on one briefly holds back
 * the others on the same component. The room rest is a chain of question, confirmation, delayed
 * completion and energy grants, while the forest rest is a single routine. Both rests darken and
 * lock the screen, update the save, undo the darkening and the lock, and tell the scene's
 * director.
 */
#include "screens/UIMenuButtonFunction.h"

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/base/Handle.h"
#include "engine/time/Time.h"
#include "screens/ButtonDelay.h"
#include "engine/scene/Object.h"
#include "screens/UICafe.h"
#include "screens/UIGameHUD.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(UIMenuButtonFunction);

namespace {

constexpr float kPressGap = 1.0f;           // seconds between two accepted presses
constexpr float kMoveFade = 0.6f;           // the scene moves' fade
constexpr int kRestQuestion = 28;
constexpr float kDarken = 1.5f;             // the rest's fades to black and back
// Longer than the 1.5 s fade, so the screen is fully dark for about 1.5 s before RestComplete
// clears it.
constexpr float kRoomRestDelay = 3.0f;      // from the yes to the rest
constexpr float kForestRestDark = 4.0f;     // the forest rest stays dark this long
constexpr float kForestRestUnlock = 1.5f;   // then unlocks after the fade back
constexpr float kLockFade = 0.75f;
constexpr float kGrantStart = 1.0f;         // the first grant waits this plus one gap
constexpr float kGrantGap = 0.25f;
// Granted in order, one per gap: with the waits above, the first 15 comes 1.25 s after the routine
// starts and the second at 1.5 s.
constexpr int kRestGrants[] = {15, 15};

// Each rest calls this with true and later with false; the two must stay paired, or the lock
// remains. Without a story UI nothing is locked.
void Lock(bool on) {
    if (UIStory::instance) UIStory::instance->EnableUILock(on, kLockFade);
}

// 1 darkens the screen and 0 clears it. The rests time their next steps with waits of their own,
// so a change to kDarken has to be weighed against those.
void Darken(float alpha) {
    if (UIGameHUD::instance) UIGameHUD::instance->OnFadeScreen(alpha, kDarken, 0);
}

// Both rests call this after updating the save, so the director finds the rest already recorded
// there. A scene without a director is fine.
void TellDirector() {
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnRestComplete();
}

}  // namespace

// Registers the handlers by name for the buttons; a new handler needs its line here as well as its
// declaration. CheckButtonDelay, OnConfirmRest and RestComplete are left out because code in this
// class calls them.
void UIMenuButtonFunction::Describe(engine::Fields& f) {
    f.Method("OnVisitHome", &UIMenuButtonFunction::OnVisitHome);
    f.Method("OnOutRoom", &UIMenuButtonFunction::OnOutRoom);
    f.Method("OnVisitRoom", &UIMenuButtonFunction::OnVisitRoom);
    f.Method("OnVisitFarm", &UIMenuButtonFunction::OnVisitFarm);
    f.Method("OnVisitFarmEnd", &UIMenuButtonFunction::OnVisitFarmEnd);
    f.Method("OnVisitPotatoCatch", &UIMenuButtonFunction::OnVisitPotatoCatch);
    f.Method("OnVisitCarrotPickUp", &UIMenuButtonFunction::OnVisitCarrotPickUp);
    f.Method("OnVisitFarmBean", &UIMenuButtonFunction::OnVisitFarmBean);
    f.Method("OnVisitWheatField", &UIMenuButtonFunction::OnVisitWheatField);
    f.Method("OnEndWheatGathering", &UIMenuButtonFunction::OnEndWheatGathering);
    f.Method("OnAnneHomeOut", &UIMenuButtonFunction::OnAnneHomeOut);
    f.Method("OnWheatGathering", &UIMenuButtonFunction::OnWheatGathering);
    f.Method("OnVisitWheatSmashing", &UIMenuButtonFunction::OnVisitWheatSmashing);
    f.Method("OnVisitCrossRoad", &UIMenuButtonFunction::OnVisitCrossRoad);
    f.Method("OnVisitMarket", &UIMenuButtonFunction::OnVisitMarket);
    f.Method("OnVisitForest", &UIMenuButtonFunction::OnVisitForest);
    f.Method("OnVisitForestEast", &UIMenuButtonFunction::OnVisitForestEast);
    f.Method("OnVisitForestWest", &UIMenuButtonFunction::OnVisitForestWest);
    f.Method("OnVisitRabbitHomeOut", &UIMenuButtonFunction::OnVisitRabbitHomeOut);
    f.Method("OnVisitWitchHut", &UIMenuButtonFunction::OnVisitWitchHut);
    f.Method("OnVisitForestMushroom", &UIMenuButtonFunction::OnVisitForestMushroom);
    f.Method("OnVisitTreeForest", &UIMenuButtonFunction::OnVisitTreeForest);
    f.Method("OnVisitForestHoney", &UIMenuButtonFunction::OnVisitForestHoney);
    f.Method("OnVisitMagicGate", &UIMenuButtonFunction::OnVisitMagicGate);
    f.Method("OnVisitLake", &UIMenuButtonFunction::OnVisitLake);
    f.Method("OnVisitStreamFishingEnd", &UIMenuButtonFunction::OnVisitStreamFishingEnd);
    f.Method("OnVisitStreamFishing", &UIMenuButtonFunction::OnVisitStreamFishing);
    f.Method("OnVisitGarden", &UIMenuButtonFunction::OnVisitGarden);
    f.Method("OnVisitRabbitHome", &UIMenuButtonFunction::OnVisitRabbitHome);
    f.Method("OnVisitForestCafe", &UIMenuButtonFunction::OnVisitForestCafe);
    f.Method("OnLeaveCafeRoom", &UIMenuButtonFunction::OnLeaveCafeRoom);
    f.Method("OnVisitCafeRoom", &UIMenuButtonFunction::OnVisitCafeRoom);
    f.Method("OnLeaveCafeKitchen", &UIMenuButtonFunction::OnLeaveCafeKitchen);
    f.Method("OnEndEat", &UIMenuButtonFunction::OnEndEat);
    f.Method("OnStartEat", &UIMenuButtonFunction::OnStartEat);
    f.Method("OnEnterCafeKitchen", &UIMenuButtonFunction::OnEnterCafeKitchen);
    f.Method("OnEndCooking", &UIMenuButtonFunction::OnEndCooking);
    f.Method("OnStartCooking", &UIMenuButtonFunction::OnStartCooking);
    f.Method("OnVisitVillageEnter", &UIMenuButtonFunction::OnVisitVillageEnter);
    f.Method("OnVisitVillageTown", &UIMenuButtonFunction::OnVisitVillageTown);
    f.Method("OnOutCocoShop", &UIMenuButtonFunction::OnOutCocoShop);
    f.Method("OnOutGranmaHome", &UIMenuButtonFunction::OnOutGranmaHome);
    f.Method("OnVisitVillageMansion", &UIMenuButtonFunction::OnVisitVillageMansion);
    f.Method("OnOutMansion", &UIMenuButtonFunction::OnOutMansion);
    f.Method("OnVisitMansionHall", &UIMenuButtonFunction::OnVisitMansionHall);
    f.Method("OnVisitVillageTown2", &UIMenuButtonFunction::OnVisitVillageTown2);
    f.Method("OnOutAlainShop", &UIMenuButtonFunction::OnOutAlainShop);
    f.Method("OnVisitVillageStore", &UIMenuButtonFunction::OnVisitVillageStore);
    f.Method("OnVisitVillageBakery", &UIMenuButtonFunction::OnVisitVillageBakery);
    f.Method("OnVisitGranmaHome", &UIMenuButtonFunction::OnVisitGranmaHome);
    f.Method("OnVisitAnneHome", &UIMenuButtonFunction::OnVisitAnneHome);
    f.Method("OnStartGame", &UIMenuButtonFunction::OnStartGame);
    f.Method("OnCocoStore", &UIMenuButtonFunction::OnCocoStore);
    f.Method("OnRubyStore", &UIMenuButtonFunction::OnRubyStore);
    f.Method("OnAlainStore", &UIMenuButtonFunction::OnAlainStore);
    f.Method("OnEdwardStore", &UIMenuButtonFunction::OnEdwardStore);
    f.Method("OnShowStore", &UIMenuButtonFunction::OnShowStore);
    f.Method("OnWaitCustomer", &UIMenuButtonFunction::OnWaitCustomer);
    f.Method("OnEndServing", &UIMenuButtonFunction::OnEndServing);
    f.Method("OnShowCafeInfo", &UIMenuButtonFunction::OnShowCafeInfo);
    f.Method("OnRest", &UIMenuButtonFunction::OnRest);
    f.Method("OnForestRaccoonRest", &UIMenuButtonFunction::OnForestRaccoonRest);
}

// The stamp belongs to the component, not to a single handler. After a press accepted at 5.0, one
// at 5.8 is refused, and one at 6.1 passes because the refused press did not move the stamp.
// Callers ask this first, so the stamp is taken even when the object they need turns out to be
// missing.
bool UIMenuButtonFunction::CheckButtonDelay() { return screens::AcceptPress(sceneChangeDelay, kPressGap); }

// ---------------------------------------------------------------- scene moves

void UIMenuButtonFunction::Visit(SceneType target, const char* sound) {
    // Comes before the sound, so a double tap neither plays it twice nor asks for a second scene
    // change.
    if (!CheckButtonDelay()) return;
    // Reads the first character, so sound must not be null; "" is the way to ask for a silent
    // move.
    if (sound[0]) KM_EffectSound::PlaySound(sound);
    // Without a loader the press still costs the stamp and plays the sound, but the scene stays.
    if (GameLoader::instance) GameLoader::instance->ChangeScene(target, kMoveFade, false);
}

void UIMenuButtonFunction::OnVisitHome() { Visit(SceneType::Home, "FootSteps3"); }
// Same target as OnVisitHome with another sound. Such pairs recur below: one handler for each way
// into a scene, so that each button can have a fitting sound.
void UIMenuButtonFunction::OnOutRoom() { Visit(SceneType::Home, "Door"); }
void UIMenuButtonFunction::OnVisitRoom() { Visit(SceneType::Room, "Door"); }
void UIMenuButtonFunction::OnVisitFarm() { Visit(SceneType::Farm, "FootSteps5"); }
void UIMenuButtonFunction::OnVisitFarmEnd() { Visit(SceneType::Farm, "Bag"); }
void UIMenuButtonFunction::OnVisitPotatoCatch() { Visit(SceneType::FarmPotato, "Basket"); }
void UIMenuButtonFunction::OnVisitCarrotPickUp() { Visit(SceneType::FarmCarrot, "Basket"); }
void UIMenuButtonFunction::OnVisitFarmBean() { Visit(SceneType::FarmBean, ""); }
void UIMenuButtonFunction::OnVisitWheatField() { Visit(SceneType::WheatField, "FootSteps7"); }
// WheatField has three handlers, with footsteps, bushes and a door as their sounds.
void UIMenuButtonFunction::OnEndWheatGathering() { Visit(SceneType::WheatField, "Bushes"); }
void UIMenuButtonFunction::OnAnneHomeOut() { Visit(SceneType::WheatField, "Door"); }
void UIMenuButtonFunction::OnWheatGathering() { Visit(SceneType::WheatGathering, "Grass"); }
void UIMenuButtonFunction::OnVisitWheatSmashing() { Visit(SceneType::WheatSmashing, "Bushes"); }
void UIMenuButtonFunction::OnVisitCrossRoad() { Visit(SceneType::CrossRoad, "FootSteps4"); }
// The target is EastWay, although the method is named after a market.
void UIMenuButtonFunction::OnVisitMarket() { Visit(SceneType::EastWay, "FootSteps6"); }
void UIMenuButtonFunction::OnVisitForest() { Visit(SceneType::Forest, "FootSteps2"); }
void UIMenuButtonFunction::OnVisitForestEast() { Visit(SceneType::ForestEast, "Grass"); }
void UIMenuButtonFunction::OnVisitForestWest() { Visit(SceneType::ForestWest, "Bushes"); }
void UIMenuButtonFunction::OnVisitRabbitHomeOut() { Visit(SceneType::ForestWest, "Door"); }
// Leads to ForestRaccoon; the method's name and the scene's name differ here too.
void UIMenuButtonFunction::OnVisitWitchHut() { Visit(SceneType::ForestRaccoon, "Bushes"); }
void UIMenuButtonFunction::OnVisitForestMushroom() { Visit(SceneType::ForestMushroom, "Bushes"); }
void UIMenuButtonFunction::OnVisitTreeForest() { Visit(SceneType::ForestTrees, ""); }
void UIMenuButtonFunction::OnVisitForestHoney() { Visit(SceneType::ForestHoney, "Bushes"); }
void UIMenuButtonFunction::OnVisitMagicGate() { Visit(SceneType::MagicGate, ""); }
// Lake and stream are one scene here: this and OnVisitStreamFishingEnd both load Stream, and
// OnVisitStreamFishing loads the separate StreamFishing.
void UIMenuButtonFunction::OnVisitLake() { Visit(SceneType::Stream, "Grass"); }
void UIMenuButtonFunction::OnVisitStreamFishingEnd() { Visit(SceneType::Stream, "WaterWave"); }
void UIMenuButtonFunction::OnVisitStreamFishing() { Visit(SceneType::StreamFishing, "WaterWave"); }
void UIMenuButtonFunction::OnVisitGarden() { Visit(SceneType::Garden, "FootSteps1"); }
void UIMenuButtonFunction::OnVisitRabbitHome() { Visit(SceneType::RabbitHome, "Door"); }
void UIMenuButtonFunction::OnVisitForestCafe() { Visit(SceneType::ForestCafe, ""); }
void UIMenuButtonFunction::OnLeaveCafeRoom() { Visit(SceneType::ForestCafe, "Door"); }
void UIMenuButtonFunction::OnVisitCafeRoom() { Visit(SceneType::CafeRoom, "Door"); }
// Back to CafeRoom without a sound; OnVisitCafeRoom and OnEndEat reach the same scene with "Door"
// and "Chair".
void UIMenuButtonFunction::OnLeaveCafeKitchen() { Visit(SceneType::CafeRoom, ""); }
void UIMenuButtonFunction::OnEndEat() { Visit(SceneType::CafeRoom, "Chair"); }
void UIMenuButtonFunction::OnStartEat() { Visit(SceneType::CafeRoomEat, "Dishes"); }
void UIMenuButtonFunction::OnEnterCafeKitchen() { Visit(SceneType::CafeKitchen, ""); }
// Returns from CafeCooking's side to the kitchen that OnEnterCafeKitchen enters silently.
void UIMenuButtonFunction::OnEndCooking() { Visit(SceneType::CafeKitchen, "Chair"); }
void UIMenuButtonFunction::OnStartCooking() { Visit(SceneType::CafeCooking, "Pot"); }
void UIMenuButtonFunction::OnVisitVillageEnter() { Visit(SceneType::VillageEnter, ""); }
void UIMenuButtonFunction::OnVisitVillageTown() { Visit(SceneType::VillageTown, ""); }
void UIMenuButtonFunction::OnOutCocoShop() { Visit(SceneType::VillageTown, "Door"); }
// Does the same as OnOutCocoShop; the two are kept apart as names for buttons to bind to.
void UIMenuButtonFunction::OnOutGranmaHome() { Visit(SceneType::VillageTown, "Door"); }
void UIMenuButtonFunction::OnVisitVillageMansion() { Visit(SceneType::VillageMansion, ""); }
void UIMenuButtonFunction::OnOutMansion() { Visit(SceneType::VillageMansion, "DoorOpen"); }
void UIMenuButtonFunction::OnVisitMansionHall() { Visit(SceneType::MansionHall, "DoorOpen"); }
void UIMenuButtonFunction::OnVisitVillageTown2() { Visit(SceneType::VillageTown2, ""); }
// VillageTown2 is a scene of its own, so leaving this shop does not lead to the VillageTown of the
// two handlers above.
void UIMenuButtonFunction::OnOutAlainShop() { Visit(SceneType::VillageTown2, "Door"); }
void UIMenuButtonFunction::OnVisitVillageStore() { Visit(SceneType::VillageStore, "Door"); }
void UIMenuButtonFunction::OnVisitVillageBakery() { Visit(SceneType::VillageBakery, "Door"); }
void UIMenuButtonFunction::OnVisitGranmaHome() { Visit(SceneType::VillageGranmaHome, "Door"); }
void UIMenuButtonFunction::OnVisitAnneHome() { Visit(SceneType::AnneHome, "Door"); }

// Neither reads nor sets sceneChangeDelay, so it also works in the scene's first second, when
// Visit would refuse, and it does not delay a following press on another handler.
void UIMenuButtonFunction::OnStartGame() {
    if (GameLoader::instance) GameLoader::instance->ChangeScene(SceneType::Home, kMoveFade, false);
}

// ---------------------------------------------------------------- shops and cafe

// The item shops and the exchange are not in the game yet: a press takes the stamp only.
void UIMenuButtonFunction::OnCocoStore() { CheckButtonDelay(); }
void UIMenuButtonFunction::OnRubyStore() { CheckButtonDelay(); }
void UIMenuButtonFunction::OnAlainStore() { CheckButtonDelay(); }
void UIMenuButtonFunction::OnEdwardStore() { CheckButtonDelay(); }

void UIMenuButtonFunction::OnShowStore() {
    if (!CheckButtonDelay()) return;
    // The director of the current scene decides what the market shows; without one, only the stamp
    // is taken.
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnShowMarket();
}

void UIMenuButtonFunction::OnWaitCustomer() {
    if (!CheckButtonDelay() || !UICafe::instance) return;
    // The visible dialog serves as the mark of a wait in progress, so a second press does not
    // start another. A missing dialog does not block the start.
    const engine::Object* wait = UICafe::instance->waitDlg.get();
    if (wait && wait->activeInHierarchy()) return;
    UICafe::instance->OnStartWait();
}

void UIMenuButtonFunction::OnEndServing() {
    if (UICafe::instance) UICafe::instance->OnEndServing();
}

void UIMenuButtonFunction::OnShowCafeInfo() { CheckButtonDelay(); }

// ---------------------------------------------------------------- room rest

void UIMenuButtonFunction::OnRest() {
    if (!CheckButtonDelay() || !UIYesNoButton::instance) return;
    GameSaveData* save = GameSaveData::instance;
    // Only the portrait of the question depends on quest 120; the rest itself is the same. Without
    // a save the usual portrait is used.
    const char* portrait = save && save->IsPlayingQuest(120) ? "franky_c" : "vezez_c";
    // The handle lets a yes that arrives after this component is destroyed do nothing. Nothing is
    // darkened or locked before the yes, so declining leaves nothing to undo.
    engine::Ref<UIMenuButtonFunction> self(this);
    UIYesNoButton::instance->ShowUI(TableData::GetText(kRestQuestion), portrait, [self] {
        if (self) self->OnConfirmRest();
    }, nullptr, 0);
}

void UIMenuButtonFunction::OnConfirmRest() {
    Darken(1);
    engine::Ref<UIMenuButtonFunction> self(this);
    // Counted from the yes, not from the end of the fade: the screen is dark at about 1.5 s and
    // RestComplete runs at 3 s.
    StartRoutine(UIUtility::IE_DelayedEvent([self] {
        if (self) self->RestComplete();
    }, kRoomRestDelay));
    // RestComplete releases this lock, so anything that keeps the delayed call from running would
    // also have to unlock.
    Lock(true);
}

void UIMenuButtonFunction::RestComplete() {
    KM_EffectSound::PlaySound("Rest");
    Darken(0);
    // Released as the fade back begins, unlike in the forest rest, which waits for the fade to
    // end.
    Lock(false);
    // Recorded before TellDirector, so that the director's reaction sees the updated save.
    if (GameSaveData::instance) GameSaveData::instance->OnRoomRest();
    TellDirector();
    // A routine of its own, so the grants arrive while the player already has control again.
    StartRoutine(IE_AddRestEnergy());
}

engine::Routine UIMenuButtonFunction::IE_AddRestEnergy() {
    co_await engine::Wait(kGrantStart);
    for (int amount : kRestGrants) {
        co_await engine::Wait(kGrantGap);
        // The HUD is looked up for each grant, since it may have gone during the waits; a grant
        // without a HUD is skipped.
        if (UIGameHUD::instance) UIGameHUD::instance->AddRandomCharacterForestEnergy(amount);
    }
}

// ---------------------------------------------------------------- forest rest

void UIMenuButtonFunction::OnForestRaccoonRest() {
    if (CheckButtonDelay()) StartRoutine(IE_ForestRest());
}

// The times from the start: fade to black until 1.5 s, save updated and fade back begun at 4 s,
// unlocked and the director told at 5.5 s. The steps sit in one routine because no question or
// grant interrupts them.
engine::Routine UIMenuButtonFunction::IE_ForestRest() {
    KM_EffectSound::PlaySound("Rest");
    Darken(1);
    Lock(true);
    co_await engine::Wait(kForestRestDark);
    // Done while the screen is still dark, before the fade back reveals the scene.
    if (GameSaveData::instance) GameSaveData::instance->OnForestRest();
    Darken(0);
    // As long as kDarken, so the lock ends together with the fade back; change the two constants
    // together.
    co_await engine::Wait(kForestRestUnlock);
    Lock(false);
    // Comes last, so whatever the director starts meets a clear and unlocked screen.
    TellDirector();
}
