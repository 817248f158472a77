#pragma once
// The quest tracker: one per scene visit, created by the scene boot. Reporters
// all over the game call its handlers; each walks the quests in progress in
// list order, rewrites their saved progress and markers by clear type and asks
// for completion. It also answers which quests can be handed in right now.
//
// Reading a quest's Value: token n is the n-th piece cut at ";" (empty pieces
// count), lines are pieces cut at "\n"; numbers that do not parse count as 0,
// and so does an empty or unparsable saved progress. Progress is always
// written back as decimal text. Every handler does nothing without the save
// manager or the tables.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

struct QuestRow;
struct StoryRow;

class QuestTrigger : public engine::Component {
public:
    // The tracker of the current scene, or none; set at creation, cleared at destruction.
    static QuestTrigger* instance;

    // The last quest whose clear sequence started in this scene; 0 at scene start.
    int completingQuestID = 0;
    // The last quest an ingredient or big-catch report asked to complete; such
    // reports do not ask for it again in this scene. 0 at scene start.
    int prevClearQuestID = 0;

    // The cafe screen's grade of its last finished service; nullopt (or no
    // function) while no cafe screen exists. ServingFoodGrade quests count
    // only while it answers.
    static std::function<std::optional<ServiceGrade>()> cafeServiceGrade;

    void Awake() override;
    void OnDestroy() override;

    // --- event handlers ---

    // An item of the item table was added: the count asked for, also when the stack cap cut it.
    virtual void OnAddItem(int itemId, int count);
    // Items were taken out: the count asked for, also when fewer (or none) were held.
    virtual void OnRemoveItem(int itemId, int count);
    // Silver gained: the amount asked for, also when the cap cut it.
    virtual void OnAddSilver(int amount);
    // Wood gained: the amount asked for, also when the cap cut it.
    virtual void OnAddWood(int amount);
    // A dish (item id) has been eaten at home.
    void OnEatFood(int foodId);
    // A dish (item id) has been cooked; nothing when the dish table lacks it.
    void OnCookingFood(int foodId);
    // A cooked dish unlocked a recipe.
    void OnFoundNewRecipe();
    // A served cafe customer has left; `invited` when it came by invitation.
    // `cleared` is set to whether any quest was asked to complete.
    void OnCustomerServiceEnd(CharacterType customer, bool invited, bool& cleared);
    // A cafe customer found a favourite dish.
    void OnCustomerFindFavor();
    // A field mini-game made a big catch of this ingredient.
    void OnGainBigIngredient(IngredientType type);
    // The scene has booted; `scene` is the entered scene.
    void OnChangeScene(SceneType scene);
    // A story event code (its first ";"-token) from `source`; `delay` in
    // seconds is passed on to StoryTrigger quests.
    void OnTriggerActivated(std::string_view code, TriggerSource source, float delay);
    // Ingredient gains and losses (no reporter in the game).
    void OnAddIngredient(IngredientType type, int count);
    void OnRemoveIngredient(IngredientType type, int count);

    // --- queries ---

    // Whether the quest's hand-in check passes now; false for null and for
    // clear types without a check.
    bool IsQuestClear(const QuestRow* row) const;
    // The rows of the quests in progress whose hand-in check passes, in list order.
    std::vector<const QuestRow*> GetClearQuest() const;
    // The quest this townsperson takes now: its NPC quest in progress when that
    // can be handed in, else the first big-catch quest waiting for it or talk
    // quest naming it; null for none.
    const QuestRow* GetActorClearQuest(CharacterType type) const;

    // Appends `marker` to the quest's event value when the quest is in progress
    // and the event value does not already contain it.
    void AddQuestEventValue(int questId, std::string_view marker);

    // --- completion ---

    // One completion request, as a handler or a caller asked for it.
    struct CompleteRequest {
        int questId = 0;
        float delay = 0;      // seconds before the clear
        bool forced = false;  // accepted while a dialogue shows
        bool operator==(const CompleteRequest&) const = default;
    };
    // Every completion request made in this scene, oldest first.
    std::vector<CompleteRequest> completeRequests;

    // Asks for a quest's completion after `delay` seconds. Dropped without
    // the tables, the dialogue panel or the quest popups, while the talk box
    // shows (unless `forced`), while a quest popup is open and for a quest
    // not in progress. A quest with a pre-clear story plays it first (the
    // delay is not used); otherwise its clear routine starts.
    void OnQuestCompelete(int questId, float delay, bool forced);
    // The dialogue panel's report that the quest's pre-clear story has ended
    // with line `last`: the clear routine starts with 2.5 s when that line
    // sends story codes, else 1 s.
    void OnPreClearStoryEnded(int questId, const StoryRow* last);
    // Takes the quest's hand-in (items or currencies) by its clear type.
    void OnRemoveQuestItem(int questId);

private:
    void RefreshQuestLine() const;
    void CountOne(QuestClearType type);
    void AddAmount(QuestClearType gain, int amount, std::optional<QuestClearType> handIn);
    // The clear routine: button lock on, wait `delay` plus the row's clear
    // delay, then the silent clear or the clear popup.
    engine::Routine IE_QuestClear(int questId, float delay);
};
