#pragma once
// The world map: one button per scene the map record holds, each travelling
// there with the standard fade; marks for the quests and offers waiting in a
// scene; the forest level's percent; the 600 s countdowns of resting and of
// the mushroom, wood and honey gatherings; and the current-scene icon with the
// portraits of who travels together.
#include <map>
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class ParticleSystem;
class UIPanel;
class UIWidget;
}  // namespace engine

class UIMinimap : public engine::Component {
public:
    // The scene's map; set at creation, cleared when destroyed.
    static UIMinimap* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;          // holds "Buttons" and "CloseButton"
    engine::Ref<engine::Object> forestEnergy;    // forest-level percent; child "label"
    engine::Ref<engine::Object> roomRest;        // rest countdown (over ForestCafe); child "label"
    engine::Ref<engine::Object> forestMushroom;  // mushroom regrowth; child "label"
    engine::Ref<engine::Object> forestTrees;     // wood regrowth; child "label"
    engine::Ref<engine::Object> forestHoney;     // honey regrowth; child "label"
    engine::Ref<engine::Object> nowIcon;         // current-scene icon; portraits under "tween/"
    engine::Ref<engine::UIWidget> buttonWidget;  // the scene buttons' widget, faded in at each opening
    engine::Ref<engine::ParticleSystem> forestEffect;  // plays while open once Garden is on the map

    std::map<SceneType, engine::Ref<engine::Object>> dicSlotInfo;  // the scene buttons
    float buttonDelay = 0;            // scene time of the last accepted opening or closing
    engine::RoutineHandle coTimeButton;  // the countdown routine
    float sceneChangeDelay = 0;       // scene time of the last accepted travel

    void Awake() override;
    void Start() override;  // registers the scene buttons
    void OnDestroy() override;

    void OnShowUI();
    void OnCloseUI();
    bool IsShow() const;
    engine::Object* GetButtonObject(SceneType scene) const;
    // Shows that scene's button whatever the map record says.
    void ForceShowMinimap(SceneType scene);
    void EnableClosebutton(bool show);
    // (Re)starts the countdown routine; one runs at a time.
    void StartRefreshRestButton();

    // Travel, bound to each button's "bg".
    void OnVisitHome() { Travel(SceneType::Home, "FootSteps3"); }
    void OnVisitFarm() { Travel(SceneType::Farm, "FootSteps5"); }
    void OnVisitWheatField() { Travel(SceneType::WheatField, "FootSteps7"); }
    void OnVisitCrossRoad() { Travel(SceneType::CrossRoad, "FootSteps4"); }
    void OnVisitMarket() { Travel(SceneType::EastWay, "FootSteps6"); }
    void OnVisitForest() { Travel(SceneType::Forest, "FootSteps2"); }
    void OnVisitForestEast() { Travel(SceneType::ForestEast, "Grass"); }
    void OnVisitForestWest() { Travel(SceneType::ForestWest, "Bushes"); }
    void OnVisitWitchHut() { Travel(SceneType::ForestRaccoon, "Bushes"); }
    void OnVisitTreeForest() { Travel(SceneType::ForestTrees, "Bushes"); }
    void OnVisitStream() { Travel(SceneType::Stream, "Grass"); }
    void OnVisitGarden() { Travel(SceneType::Garden, "FootSteps1"); }
    void OnVisitForestCafe() { Travel(SceneType::ForestCafe, "Bushes"); }
    void OnVisitVillageEnter() { Travel(SceneType::VillageEnter, "Bushes"); }
    void OnVisitVillageTown() { Travel(SceneType::VillageTown, "FootSteps1"); }
    void OnVisitVillageMansion() { Travel(SceneType::VillageMansion, "FootSteps6"); }
    void OnVisitVillageTown2() { Travel(SceneType::VillageTown2, "FootSteps6"); }
    // The scene named by the pressed button's parent.
    void OnVisitMinimap();

    static void Describe(engine::Fields& f);

private:
    void InitSlotInfo();
    void RefreshSlotInfo();
    void RefreshQuest();
    bool RefreshPlayingQuestMark(SceneType scene, engine::Object* button);
    void RefreshNpcMark(SceneType scene, engine::Object* button);
    void RefreshForestEnergy();
    void RefreshQuestNowIcon();
    void RefreshRestLeftTime();
    void RefreshGatherLeftTime(engine::Object* indicator, SceneType markScene, int quest, int64_t stamp);
    bool CheckSceneChangeDelay();
    void Travel(SceneType target, const char* sound);
    engine::Routine IE_ShowButtons();
    engine::Routine IE_UpdateTimeButton();
};
