#include "screens/UISideButtonFunction.h"

#include "screens/ButtonDelay.h"
#include "screens/UICashShop.h"
#include "screens/UIInventory.h"
#include "screens/UIMinimap.h"
#include "screens/UINPCBook.h"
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
    if (CheckButtonDelay() && UIRecipeBook::instance) UIRecipeBook::instance->OnShowUI();
}

void UISideButtonFunction::OnShowMinimap() {
    if (!CheckButtonDelay()) return;
    if (UIMinimap::instance) UIMinimap::instance->OnShowUI();
    // The forest trees' map lesson listens for the opening here.
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnShowMinimap();
}

void UISideButtonFunction::OnShowFoodInventory() {
    if (CheckButtonDelay() && UIInventory::instance) UIInventory::instance->OnShowUI();
}

void UISideButtonFunction::OnShowNpcBook() {
    if (CheckButtonDelay() && UINPCBook::instance) UINPCBook::instance->OnShowUI();
}

void UISideButtonFunction::OnShowStore() {
    if (CheckButtonDelay() && UICashShop::instance) UICashShop::instance->ShowUI();
}

void UISideButtonFunction::OnShowAchievements() { ShowAchievements(); }

void UISideButtonFunction::ShowAchievements() {
    if (GooglePlayServiceManager::instance) {
        GooglePlayServiceManager::instance->ShowAchievementUI();
        return;
    }
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(kNoServicesCaption, kTopStrip, kCaptionSeconds, "voza_c");
}
