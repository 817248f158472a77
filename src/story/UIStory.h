#pragma once
// The dialogue panel: talk box, captions, pointing mark and screen lock.
// Only what other parts of the game call exists so far.
#include <string>

#include "engine/Component.h"

class UIStory : public engine::Component {
public:
    static UIStory* instance;

    void Awake() override;
    void OnDestroy() override;

    // Shows caption `textID` on strip `type` (0 bottom, 1 middle, 2 top) and closes it after `seconds`.
    void ShowAndCloseCaption(int textID, int type, float seconds, std::string icon);
};
