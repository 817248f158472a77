/*
 * Runs the exchange screen: opening lays out the buttons, blocks taps on the world, fades the
 * panel in over the blur and hides the HUD menus; closing undoes the last three. Opening and
 * closing must therefore stay paired, or the world and the HUD remain switched off. The four
 * ingredient handlers meet in ExchangeIngredient, which ignores the type and shows a caption.
 */
#include "screens/UIStoreExchange.h"

#include "core/GameSaveData.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIGameHUD.h"
#include "screens/UIScreenSupport.h"
#include "screens/UIUtility.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(UIStoreExchange);

UIStoreExchange* UIStoreExchange::instance = nullptr;

namespace {

constexpr float kDebounce = 1.0f;    // opening and closing share one stamp; exchange taps have their own
constexpr float kFade = 0.5f;
constexpr int kNotOpenText = 34;
constexpr int kBottomStrip = 0;
constexpr float kCaptionSeconds = 2;
constexpr int kBackgroundWidth = 900;
const engine::Vec3 kButtonPlaces[] = {{-300, -30, 0}, {-100, -30, 0}, {100, -30, 0}, {300, -30, 0}};

void EnableHudMenus(bool show) {
    if (UIGameHUD* hud = UIGameHUD::instance) {
        hud->EnableMenuButton(show, kFade);
        hud->EnableSideMenuButton(show, kFade);
    }
}

}  // namespace

void UIStoreExchange::Describe(engine::Fields& f) {
    f("panel", &UIStoreExchange::panel);
    f("listButtons", &UIStoreExchange::listButtons);
    f("bgSprite", &UIStoreExchange::bgSprite);
    f.Method("OnShowUI", &UIStoreExchange::OnShowUI);
    f.Method("OnCloseUI", &UIStoreExchange::OnCloseUI);
    f.Method("OnSelectPotato", &UIStoreExchange::OnSelectPotato);
    f.Method("OnSelectCarrot", &UIStoreExchange::OnSelectCarrot);
    f.Method("OnSelectWheat", &UIStoreExchange::OnSelectWheat);
    f.Method("OnSelectFish", &UIStoreExchange::OnSelectFish);
}

void UIStoreExchange::Awake() { instance = this; }

void UIStoreExchange::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIStoreExchange::OnShowUI() {
    const float now = screens::SceneNow();
    // With an opening accepted at 10.0, a close at 10.6 is dropped and one at 11.0 is accepted.
    // The early return comes before any state changes, so a dropped press leaves world taps and
    // HUD menus alone.
    if (now < buttonDelay + kDebounce) return;
    buttonDelay = now;
    if (GameSaveData::instance) RefreshButtonInfo();
    screens::EnableWorldTaps(false);
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    EnableHudMenus(false);
}

void UIStoreExchange::OnCloseUI() {
    const float now = screens::SceneNow();
    if (now < buttonDelay + kDebounce) return;
    buttonDelay = now;
    screens::EnableWorldTaps(true);
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
    EnableHudMenus(true);
}

void UIStoreExchange::RefreshButtonInfo() {
    // Bounded by both the scene's list and the table of places, so a shorter or longer list is
    // harmless; an empty entry is skipped but still uses up its place.
    for (size_t i = 0; i < listButtons.size() && i < std::size(kButtonPlaces); ++i) {
        engine::Object* b = listButtons[i].get();
        if (!b) continue;
        b->localPosition = kButtonPlaces[i];
        // The first two buttons are just moved and keep their activity; the third and fourth are
        // also switched on.
        if (i >= 2) b->SetActive(true);
    }
    if (bgSprite) bgSprite->width = kBackgroundWidth;
}

void UIStoreExchange::ExchangeIngredient(IngredientType) {
    const float now = screens::SceneNow();
    // A stamp of its own keeps a tap on an ingredient from delaying the close button.
    if (now < exchangeDelay + kDebounce) return;
    exchangeDelay = now;
    ShowErrorCaption();
}

void UIStoreExchange::ShowErrorCaption() {
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(kNotOpenText, kBottomStrip, kCaptionSeconds, "");
}
