#pragma once
// The quest popups. Only what the dialogue panel calls exists so far.
#include "engine/Component.h"

class UIQuest : public engine::Component {
public:
    // The scene's quest popups, or none.
    static UIQuest* instance;

    void Awake() override;
    void OnDestroy() override;

    // Opens the new-quest popup of `questId` after `delay` seconds; with
    // `refreshHud` the HUD's quest box follows.
    virtual void OnShowQuestPopup(int questId, bool refreshHud, float delay) {}
};
