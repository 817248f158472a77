#pragma once
// The handlers of the HUD's menu-bar buttons, bound to them in the scene; no
// code calls them. A plain component on the HUD's buttons: the buttons bound
// to one component share its debounce stamp. Here: the moves to other scenes
// (a sound, then a 0.6 s fade with saving), the shopkeepers' shops and the
// exchange, the cafe's wait for customers and end of serving, the room rest
// in the cafe room (a question, a darkened screen, hunger, the rest stamp and
// two energy grants) and the raccoon's forest rest (longer, hunger only).
#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class UIMenuButtonFunction : public engine::Component {
public:
    // Scene time (seconds) of the last accepted press; 0 at creation, so no
    // press is taken in a scene's first second.
    float sceneChangeDelay = 0;

    // True, and stamps the press, when more than 1 s has passed since the last accepted one.
    bool CheckButtonDelay();

    // Scene moves: each plays its sound and changes scene, 1 s apart at most.
    void OnVisitHome();
    void OnOutRoom();
    void OnVisitRoom();
    void OnVisitFarm();
    void OnVisitFarmEnd();
    void OnVisitPotatoCatch();
    void OnVisitCarrotPickUp();
    void OnVisitFarmBean();
    void OnVisitWheatField();
    void OnEndWheatGathering();
    void OnAnneHomeOut();
    void OnWheatGathering();
    void OnVisitWheatSmashing();
    void OnVisitCrossRoad();
    void OnVisitMarket();
    void OnVisitForest();
    void OnVisitForestEast();
    void OnVisitForestWest();
    void OnVisitRabbitHomeOut();
    void OnVisitWitchHut();
    void OnVisitForestMushroom();
    void OnVisitTreeForest();
    void OnVisitForestHoney();
    void OnVisitMagicGate();
    void OnVisitLake();
    void OnVisitStreamFishingEnd();
    void OnVisitStreamFishing();
    void OnVisitGarden();
    void OnVisitRabbitHome();
    void OnVisitForestCafe();
    void OnLeaveCafeRoom();
    void OnVisitCafeRoom();
    void OnLeaveCafeKitchen();
    void OnEndEat();
    void OnStartEat();
    void OnEnterCafeKitchen();
    void OnEndCooking();
    void OnStartCooking();
    void OnVisitVillageEnter();
    void OnVisitVillageTown();
    void OnOutCocoShop();
    void OnOutGranmaHome();
    void OnVisitVillageMansion();
    void OnOutMansion();
    void OnVisitMansionHall();
    void OnVisitVillageTown2();
    void OnOutAlainShop();
    void OnVisitVillageStore();
    void OnVisitVillageBakery();
    void OnVisitGranmaHome();
    void OnVisitAnneHome();
    // To Home at once, without the debounce and without a sound.
    void OnStartGame();

    // The four shopkeepers' item shops.
    void OnCocoStore();
    void OnRubyStore();
    void OnAlainStore();
    void OnEdwardStore();
    // The exchange, then the scene director's market hook.
    void OnShowStore();
    // The cafe's wait for customers, unless its wait dialog is already up.
    void OnWaitCustomer();
    // Ends the cafe service; not debounced.
    void OnEndServing();
    // Takes the stamp and nothing else.
    void OnShowCafeInfo();

    // The RoomRest button: asks whether to rest (text 28).
    void OnRest();
    // The question's yes: darkens the screen and locks it; the rest follows 3 s later.
    void OnConfirmRest();
    // The rest itself: the screen clears, hunger rises, the cooldown starts,
    // the director hears of it and two energy grants fly.
    void RestComplete();
    // The ForestRacconRest button: a 5.5 s rest without question, cooldown or energy.
    void OnForestRaccoonRest();

    static void Describe(engine::Fields& f);

private:
    // A scene move: after the debounce, `sound` ("" for none), then the change.
    void Visit(SceneType target, const char* sound);
    engine::Routine IE_AddRestEnergy();
    engine::Routine IE_ForestRest();
};
