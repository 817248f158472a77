#include "story/UIStory.h"

#include "engine/Registry.h"

ENGINE_COMPONENT(UIStory);

UIStory* UIStory::instance = nullptr;

void UIStory::Awake() { instance = this; }

void UIStory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIStory::ShowAndCloseCaption(int textID, int type, float seconds, std::string icon) {}
