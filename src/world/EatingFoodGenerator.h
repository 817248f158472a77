#pragma once
// The dining table of RoomEat and CafeRoomEat: a dish chosen for the two
// heroes lands on Vezez's side (0) or Voza's (1), is eaten, gives forest
// energy and raises hunger. Reached through `instance`.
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

// One dish on the dining table.
struct FoodSlot {
    int index = 0;                          // its side: 0 Vezez, 1 Voza
    engine::Ref<engine::Object> slot;       // the dish prop
    const FoodItemRow* itemInfo = nullptr;  // the dish
};

class EatingFoodGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> foodObj;  // template of the dish prop
    static EatingFoodGenerator* instance;
    std::vector<engine::Ref<engine::Object>> listPosition;  // side 0 (Vezez) and side 1 (Voza)
    std::map<int, FoodSlot> dicGeneratedFood;               // the dishes on the table now
    int prevFoodIndex = 0;                                  // the side of the last dish

    static constexpr int kSides = 2;

    void Awake() override;
    void OnDestroy() override;

    // Fewer than two dishes lie on the table.
    bool CanSelectFood() const { return dicGeneratedFood.size() < kSides; }
    // Puts the dish on the table; false (nothing done) without the tables,
    // on a full table or for an id without an item or dish row.
    bool GenerateFood(int foodId);
    // The side after the last dish's, or the other one while it is taken;
    // recorded in prevFoodIndex. The first dish goes to Voza.
    int GetEmptySlotIndex();
    void OnEatFood(FoodSlot slot);
    engine::Routine IE_OnEatFood(FoodSlot slot);

    static void Describe(engine::Fields& f);
};
