#include "core/UILoadingPopup.h"

#include "engine/Object.h"

ENGINE_COMPONENT(UILoadingPopup);

UILoadingPopup* UILoadingPopup::instance = nullptr;

void UILoadingPopup::Awake() { instance = this; }

void UILoadingPopup::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UILoadingPopup::OnShowMessage(std::string text) {
    shownText = std::move(text);
    if (engine::Object* label = uiLabel.get()) label->SetActive(true);
}
