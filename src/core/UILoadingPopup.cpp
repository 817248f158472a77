/*
 * Keeps the current popup in a static pointer and shows messages on its label object, switching it
 * on first.
 */
#include "core/UILoadingPopup.h"

#include "engine/scene/Object.h"
#include "engine/ui/UILabel.h"

ENGINE_COMPONENT(UILoadingPopup);

UILoadingPopup* UILoadingPopup::instance = nullptr;

void UILoadingPopup::Awake() { instance = this; }

void UILoadingPopup::OnDestroy() {
    // A later popup may have taken the pointer over; it stays then.
    if (instance == this) instance = nullptr;
}

void UILoadingPopup::OnShowMessage(std::string text) {
    shownText = std::move(text);
    engine::Object* label = uiLabel.get();
    if (!label) return;
    label->SetActive(true);
    if (auto* lbl = label->GetComponent<engine::UILabel>()) lbl->text = shownText;
}
