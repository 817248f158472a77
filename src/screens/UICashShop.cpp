/*
 * Takes a purchase through separate steps. An entry button calls Ask, whose yes runs the matching
 * OnConfirm method; that passes an AdKind to the advert manager. The reward arrives later through
 * the static Payout, which changes the save data first and then informs whatever HUD, caption or
 * popup exists. Opening and closing share the `buttonDelay` stamp and switch the world's taps off
 * and on.
 */
#include "screens/UICashShop.h"

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/time/Time.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "screens/UIUtility.h"
#include "screens/UIYesNoButton.h"
#include "services/GoogleAdsManager.h"
#include "story/UIStory.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(UICashShop);

UICashShop* UICashShop::instance = nullptr;

namespace {

constexpr float kOpenDelay = 0.75f;
constexpr float kCloseDelay = 1.0f;
constexpr float kFade = 0.5f;
constexpr int kQuestion = 2502;
constexpr int kCaptionNoAdverts = 2508;

float Now() { return engine::Time::timeSinceLevelLoad(); }

void EnableWorldTaps(bool on) {
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(on);
}

// The save manager after a change: written at once, or false without one.
GameSaveData* Save() { return GameSaveData::instance; }

}  // namespace

void UICashShop::Describe(engine::Fields& f) {
    f("panel", &UICashShop::panel);
    f("grid", &UICashShop::grid);
    f("scrollView", &UICashShop::scrollView);
    f.Method("ShowUI", &UICashShop::ShowUI);
    f.Method("OnShowUI", &UICashShop::OnShowUI);
    f.Method("OnCloseUI", &UICashShop::OnCloseUI);
    f.Method("OnBuyEnergy", &UICashShop::OnBuyEnergy);
    f.Method("OnBuyWood", &UICashShop::OnBuyWood);
    f.Method("OnBuyLetter", &UICashShop::OnBuyLetter);
    f.Method("OnBuySilver", &UICashShop::OnBuySilver);
    f.Method("OnBuyBerryIceCreem", &UICashShop::OnBuyBerryIceCreem);
}

void UICashShop::Awake() { instance = this; }

void UICashShop::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool UICashShop::IsShow() const { return panel && panel->object()->activeInHierarchy(); }

void UICashShop::ShowUI() {
    // Opening and closing share one stamp with different gaps: opened at 10 s, the screen closes
    // at a press after 11 s; closed at 12 s, it opens again after 12.75 s.
    if (Now() <= buttonDelay + kOpenDelay) return;
    buttonDelay = Now();
    EnableWorldTaps(false);
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kFade));
    StartRoutine(IE_Reposition());
}

void UICashShop::OnCloseUI() {
    if (Now() <= buttonDelay + kCloseDelay) return;
    // Comes after the time check, so a refused press leaves world taps off while the screen stays
    // open.
    EnableWorldTaps(true);
    buttonDelay = Now();
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kFade));
}

engine::Routine UICashShop::IE_Reposition() {
    // Layout waits one frame after the show routine is started, and the grid goes before the
    // scroll view so that the reset finds the entries in their new places.
    co_await engine::NextFrame();
    if (grid) grid->Reposition();
    if (scrollView) scrollView->ResetPosition();
}

void UICashShop::Ask(const char* portrait, void (UICashShop::*onYes)()) {
    if (!UIYesNoButton::instance) return;
    // The question may be answered after this screen is destroyed; the Ref then tests false and
    // the yes does nothing, where a raw `this` would dangle.
    engine::Ref<UICashShop> self(this);
    UIYesNoButton::instance->ShowUI(TableData::GetText(kQuestion), portrait,
                                    [self, onYes] {
                                        if (self) (self.get()->*onYes)();
                                    },
                                    nullptr, 0);
}

void UICashShop::OnBuyEnergy() { Ask("voza_c", &UICashShop::OnConfirmBuyEnergy); }
void UICashShop::OnBuyWood() { Ask("franky_c", &UICashShop::OnConfirmBuyWood); }
void UICashShop::OnBuyLetter() { Ask("vezez_c", &UICashShop::OnConfirmBuyLetter); }
void UICashShop::OnBuySilver() { Ask("voza_c", &UICashShop::OnConfirmBuySilver); }
void UICashShop::OnBuyBerryIceCreem() { Ask("voza_c", &UICashShop::OnConfirmBerryIceCreem); }

// Nothing is paid here: the kind handed to the advert manager is what Payout later switches on.
void UICashShop::Confirm(AdKind kind) {
    if (GoogleAdsManager::instance) GoogleAdsManager::instance->Request(kind);
    else ShowStoreCaption(kCaptionNoAdverts, 2);
}

void UICashShop::OnConfirmBuyEnergy() { Confirm(AdKind::Energy); }
void UICashShop::OnConfirmBuyWood() { Confirm(AdKind::Wood); }
void UICashShop::OnConfirmBuyLetter() { Confirm(AdKind::Letter); }
void UICashShop::OnConfirmBuySilver() { Confirm(AdKind::Silver); }
void UICashShop::OnConfirmBerryIceCreem() { Confirm(AdKind::IceCream); }

void UICashShop::ShowStoreCaption(int textId, float seconds) {
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(textId, 2, seconds, "voza_c");
}

// The HUD refresh follows the save change so that it can show the new amount; the wood and silver
// payouts keep the same order.
void UICashShop::OnRewardEnergy() {
    GameSaveData* save = Save();
    if (!save) return;
    save->OnAddForestEnergy(75);
    save->OnBuyCashShop();
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshForestEnergy();
    ShowStoreCaption(2503, 2);
}

void UICashShop::OnRewardWood() {
    GameSaveData* save = Save();
    if (!save) return;
    save->OnAddWood(5);
    save->OnBuyCashShop();
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshWood();
    ShowStoreCaption(2504, 2);
}

// No HUD refresh is made for letters, so the caption alone reports this payout.
void UICashShop::OnRewaredLetter() {
    GameSaveData* save = Save();
    if (!save) return;
    save->OnIncreaseLetter(3, 5);
    save->OnBuyCashShop();
    ShowStoreCaption(2505, 2);
}

void UICashShop::OnRewardSilver() {
    GameSaveData* save = Save();
    if (!save) return;
    save->OnAddSilverCoin(3);
    save->OnBuyCashShop();
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshSilverCoin();
    ShowStoreCaption(2510, 2);
}

// The item popup takes the place of the caption and HUD refresh used by other payouts.
void UICashShop::OnRewaredBerryIceCream() {
    GameSaveData* save = Save();
    if (!save) return;
    save->AddItem(kIceCreamItem, 3);
    save->OnBuyCashShop();
    if (UIQuest::instance) UIQuest::instance->OnShowItemPopUp(kIceCreamItem, 3, 0.5f);
}

// Static, as the screen may be gone when the advert closes. With no default case, a value outside
// the five kinds pays nothing.
void UICashShop::Payout(AdKind kind) {
    switch (kind) {
        case AdKind::Energy: OnRewardEnergy(); return;
        case AdKind::Wood: OnRewardWood(); return;
        case AdKind::Letter: OnRewaredLetter(); return;
        case AdKind::IceCream: OnRewaredBerryIceCream(); return;
        case AdKind::Silver: OnRewardSilver(); return;
    }
}
