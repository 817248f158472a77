#pragma once
// The quest tracker: turns game events into quest progress. Only the handlers
// that the save manager reports to are declared here so far.
#include "core/GameEnums.h"
#include "engine/Component.h"

class QuestTrigger : public engine::Component {
public:
    // The tracker of the current scene, or none.
    static QuestTrigger* instance;

    // An item gained: the count asked for, also when the stack cap cut it.
    virtual void OnAddItem(int itemId, int count);
    // An item taken out: the count asked for, also when fewer (or none) were held.
    virtual void OnRemoveItem(int itemId, int count);
    // Silver gained: the amount asked for, also when the cap cut it.
    virtual void OnAddSilver(int amount);
    // Wood gained: the amount asked for, also when the cap cut it.
    virtual void OnAddWood(int amount);
    // A scene was entered (called by the scene boot).
    virtual void OnChangeScene(SceneType scene);
    // A cafe customer left having found a favourite dish.
    virtual void OnCustomerFindFavor();
};
