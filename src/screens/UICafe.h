#pragma once
// The cafe service screen. In the hall: the question whether to wait for a
// customer, the wait dialog with its rising gauge and the pick of the visitor
// (or an invited one). In the serving scene: the customer's fullness and
// satisfaction gauges, fed by every dish eaten, and the one end of the
// service. The current customer, the invitation flag and the last service's
// grade are static: they outlive the change between the two scenes. One per
// cafe scene, placed by the scene, reached through `instance`.
#include "core/GameEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

struct FoodItemRow;
namespace engine {
class Object;
class UIPanel;
class UISprite;
}  // namespace engine

class UICafe : public engine::Component {
public:
    // The scene's cafe screen; set at creation, cleared when destroyed.
    static UICafe* instance;

    // Kept for the whole run, never saved.
    static CharacterType curCharacterType;  // the current customer; None when none is set
    static bool bInvitedCustomer;           // the current customer came by invitation
    static ServiceGrade lastRewardGrade;    // grade of the last finished service

    // Set in the scene.
    engine::Ref<engine::Object> waitDlg;    // the wait dialog (a panel) with its gauge "Guauge"
    engine::Ref<engine::Object> servingUI;  // the gauges (a panel): "gauge", "gauge2", "Full", "Satisfaction/label"

    CharacterType inviteCharacterType = CharacterType::None;  // the invited character who enters next
    engine::Ref<engine::Object> tsFull;              // fullness marker
    engine::Ref<engine::Object> tsSatisfaction;      // satisfaction marker
    engine::Ref<engine::UISprite> gaugeFull;         // fullness fill
    engine::Ref<engine::UISprite> gaugeSatisfaction; // satisfaction fill
    int MaxFull = 100;
    int MaxSatisfaction = 100;
    int curFull = 0;
    int curSatisfaction = 0;
    bool isServingEnd = false;       // the service has ended (once per scene)
    bool bShowFullUI = false;        // the fullness marker is shown
    float curFullDelay = 1;          // seconds before the fullness gauge rises
    float curSatisfactionDelay = 1.1f;
    engine::RoutineHandle servingEndCo;  // the end's wait, from the full gauge or the button

    void Awake() override;
    void Start() override;   // finds the gauges
    void Update() override;  // the gauges rise toward the sums
    void OnDestroy() override;

    // --- hall ---
    // Asks whether to wait (text 38); yes runs StartWaiting.
    void OnStartWait();
    // The wait: menus hidden, the dialog's gauge fills over 3.5 s, then a visitor enters.
    void StartWaiting();
    void CancelWaiting() {}
    // An invitation from the NPC book: that character enters after the same wait.
    void OnInviteCharacter(CharacterType type);
    // The wait's end: the bell, and the visitor picked and sent in.
    void OnEnterNpc();
    bool IsWaiting() const;
    bool IsInvited() const { return bInvitedCustomer; }
    void ResetInvite() { bInvitedCustomer = false; }
    CharacterType GetCurrentCharacterType() const { return curCharacterType; }
    void ForceSetCurrentCharacter(CharacterType type) { curCharacterType = type; }

    // --- serving ---
    // Fades the gauges in.
    void OnShowServingUI();
    // A dish eaten: fullness by its Full, satisfaction by its FoodValue plus
    // the furniture and favourite bonus, each at most its maximum; the first
    // full gauge ends the service `endDelay` seconds later.
    void OnNPCEatFood(const FoodItemRow* food, float endDelay);
    // The service has not ended and the customer is not full.
    bool CanEatFood() const { return !isServingEnd && curFull < MaxFull; }
    // The end-serving button: ends the service 0.5 s later, once.
    void OnEndServing();
    // Satisfaction over its maximum, 0 to 1: what the serving scene's script pays by.
    float GetServingRatio() const;
    // Bad below 0.3, Normal below 0.7, Good below 0.9, else Excellent; not a number: unchanged.
    static void SetLastServiceGrade(float ratio);
    static ServiceGrade GetLastServiceGrade() { return lastRewardGrade; }

    engine::Routine IE_Wait();
    engine::Routine IE_ServingEnd(float delay);

    static void Describe(engine::Fields& f);

private:
    // The wait dialog's or the gauges' panel.
    static engine::UIPanel* PanelOf(engine::Object* o);
    void EndServing(float delay);
};
