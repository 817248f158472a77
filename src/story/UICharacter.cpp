#include "story/UICharacter.h"

#include "engine/Registry.h"

ENGINE_COMPONENT(UICharacter);

UICharacter* UICharacter::instance = nullptr;

void UICharacter::Awake() { instance = this; }

void UICharacter::OnDestroy() {
    if (instance == this) instance = nullptr;
}
