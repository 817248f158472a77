#pragma once
// The store screen: five entries, each watched as a rewarded advert after a
// yes/no confirmation, and the five payouts the advert manager calls once an
// advert closed with its reward. A payout needs only the save manager: it
// lands even when the screen is gone; its HUD refresh and caption follow
// when those exist. One per play scene, reached through `instance`.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

enum class AdKind;
namespace engine {
class UIGrid;
class UIPanel;
class UIScrollView;
}  // namespace engine

class UICashShop : public engine::Component {
public:
    // The scene's store screen; set at creation, cleared when destroyed.
    static UICashShop* instance;

    static constexpr int kIceCreamItem = 201501;  // the berry ice cream of the fifth entry

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;            // hidden at scene start
    engine::Ref<engine::UIGrid> grid;              // the entries' parent
    engine::Ref<engine::UIScrollView> scrollView;
    float buttonDelay = 0;  // scene time of the last accepted open or close

    void Awake() override;
    void OnDestroy() override;

    // The side menu's Store button: opens the screen (not within 0.75 s of the last open or close).
    void ShowUI();
    void OnShowUI() { ShowUI(); }  // the same opener under the other screens' name
    // The close button (not within 1 s of the last open or close).
    void OnCloseUI();
    bool IsShow() const;

    // Entries: the yes/no question (text 2502) with the entry's portrait.
    void OnBuyEnergy();
    void OnBuyWood();
    void OnBuyLetter();
    void OnBuySilver();
    void OnBuyBerryIceCreem();
    // Their yes: the advert of the kind, or caption 2508 without an advert manager.
    void OnConfirmBuyEnergy();
    void OnConfirmBuyWood();
    void OnConfirmBuyLetter();
    void OnConfirmBuySilver();
    void OnConfirmBerryIceCreem();

    // Payouts, called by the advert manager only. Each writes the user and
    // inventory records at once; nothing without the save manager.
    static void OnRewardEnergy();           // +75 forest energy, caption 2503
    static void OnRewardWood();             // +5 wood, caption 2504
    static void OnRewaredLetter();          // +3 letters up to 5, caption 2505
    static void OnRewardSilver();           // +3 silver, caption 2510
    static void OnRewaredBerryIceCream();   // 3 berry ice creams, the item popup 0.5 s later
    static void Payout(AdKind kind);

    // A store notice: top strip, portrait "voza_c"; nothing without the dialogue panel.
    static void ShowStoreCaption(int textId, float seconds);

    static void Describe(engine::Fields& f);

private:
    void Ask(const char* portrait, void (UICashShop::*onYes)());
    void Confirm(AdKind kind);
    engine::Routine IE_Reposition();
};
