#include "screens/UIQuest.h"

#include "engine/Registry.h"

ENGINE_COMPONENT(UIQuest);

UIQuest* UIQuest::instance = nullptr;

void UIQuest::Awake() { instance = this; }

void UIQuest::OnDestroy() {
    if (instance == this) instance = nullptr;
}
