#pragma once
// The serving scene's dishes: a dish served to the cafe customer lands on one
// of its two places, is eaten a moment later, feeds the cafe screen's gauges
// and may reveal one of the customer's favourite foods. Reached through
// `instance`.
#include <map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

struct FoodItemRow;
namespace engine {
class Object;
}

// One dish before the customer.
struct ServingSlot {
    int index = 0;                          // its place
    engine::Ref<engine::Object> slot;       // the dish prop
    const FoodItemRow* itemInfo = nullptr;  // the dish
};

class ServingFoodGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> foodObj;  // template of the dish prop
    static ServingFoodGenerator* instance;
    std::vector<engine::Ref<engine::Object>> listPosition;  // the customer's places; 0 and 1 are used
    std::map<int, ServingSlot> dicGeneratedFood;            // the dishes on the table now

    static constexpr int kPlaces = 2;

    void Awake() override;
    void OnDestroy() override;

    // Fewer than two dishes lie before the customer.
    bool CanSelectFood() const { return dicGeneratedFood.size() < kPlaces; }
    // Serves the dish; false (nothing done) without the tables, on a full
    // table or for an id without an item or dish row.
    bool GenerateFood(int foodId);
    // True when the dish is one of the current customer's favourites found
    // only now: it is marked, its reward paid and its popups shown.
    bool CheckUnlockFood(int foodId);
    void OnEatFood(ServingSlot slot);
    engine::Routine IE_OnEatFood(ServingSlot slot);

    static void Describe(engine::Fields& f);
};
