#pragma once
// Grandma Vivi's house (scene VillageGranmaHome): Vivi seated at her table
// with her teacup, Coco, Yoyo and Zoredo by their quests, Vivi away on the
// festival day; its codes seat the heroes for a rest at the table or on the
// sofa behind a black fade, unlock the mansion and walk the heroes.
// Anchors "Pos01" to "Pos06" (no underscore in this house).
#include <string>

#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class StoryTrigger_VillageGranmaHome : public StoryTrigger_Base {
public:
    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

private:
    void ViviSitDown();
    void CheckQuest32();
    void CheckQuest93();
    void CheckQuest128();
    void Check_Festival();

    void OnUnlockMansion();
    void OnMoveVezezVoza2();
    void OnZoredoCrying();
    // The tea rest at the table and the rest on the sofa, each behind a black fade.
    engine::Routine IE_SitDown();
    engine::Routine IE_SitDown02();
    engine::Routine IE_MoveVozaVezez01();
    // No one selected, and the heroes no longer selectable, for the rest of the visit.
    void KeepHeroesSeated();
    void SetChildActive(const std::string& child, bool active);
};
