/*
 * Forwards presses of the HUD's side buttons to the screens that answer them, when those screens
 * exist. The handlers registered in Describe can be bound by name in the scene. Five of them go
 * through CheckButtonDelay first and share one stamp, so a press on one of these buttons also
 * holds back the other four for a second. The achievements press skips that check and goes to a
 * static method, which needs no component.
 */
#include "screens/UISideButtonFunction.h"

#include "screens/ButtonDelay.h"
#include "screens/UIMinimap.h"
#include "screens/UIRecipeBook.h"
#include "services/GooglePlayServiceManager.h"
#include "story/StoryTrigger_Base.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(UISideButtonFunction);

namespace {
constexpr float kPressGap = 1.0f;
constexpr int kNoServicesCaption = 2404;
constexpr int kTopStrip = 2;
constexpr float kCaptionSeconds = 2.0f;
}  // namespace

void UISideButtonFunction::Describe(engine::Fields& f) {
    f.Method("OnShowRecipeBook", &UISideButtonFunction::OnShowRecipeBook);
    f.Method("OnShowMinimap", &UISideButtonFunction::OnShowMinimap);
    f.Method("OnShowFoodInventory", &UISideButtonFunction::OnShowFoodInventory);
    f.Method("OnShowNpcBook", &UISideButtonFunction::OnShowNpcBook);
    f.Method("OnShowStore", &UISideButtonFunction::OnShowStore);
    f.Method("OnShowAchievements", &UISideButtonFunction::OnShowAchievements);
}

bool UISideButtonFunction::CheckButtonDelay() { return screens::AcceptPress(sceneChangeDelay, kPressGap); }

void UISideButtonFunction::OnShowRecipeBook() {
    // The delay check stands first, so a press takes the stamp even when the scene has no recipe
    // book.
    if (CheckButtonDelay() && UIRecipeBook::instance) UIRecipeBook::instance->OnShowUI();
}

void UISideButtonFunction::OnShowMinimap() {
    if (!CheckButtonDelay()) return;
    if (UIMinimap::instance) UIMinimap::instance->OnShowUI();
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnShowMinimap();
}

// No inventory, NPC book or store screen in the game yet: the press only takes the stamp.
void UISideButtonFunction::OnShowFoodInventory() { CheckButtonDelay(); }
void UISideButtonFunction::OnShowNpcBook() { CheckButtonDelay(); }
void UISideButtonFunction::OnShowStore() { CheckButtonDelay(); }

void UISideButtonFunction::OnShowAchievements() { ShowAchievements(); }

void UISideButtonFunction::ShowAchievements() {
    // Without the service object the press is answered by a two-second caption instead; with no
    // UIStory either, nothing happens.
    if (GooglePlayServiceManager::instance) {
        GooglePlayServiceManager::instance->ShowAchievementUI();
        return;
    }
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(kNoServicesCaption, kTopStrip, kCaptionSeconds, "voza_c");
}
