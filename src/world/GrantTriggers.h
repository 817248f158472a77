#pragma once
// Scene components that grant the player something when a scene event raises
// them: an item (with the item-received popup), an ingredient (with the
// floating pick-up label) and forest energy flown to the HUD in flights of ten.
#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class ItemTrigger : public engine::Component {
public:
    int itemID = 0;
    int count = 0;

    // Nothing without the save manager or for an item the tables do not hold.
    void OnAddItem();

    static void Describe(engine::Fields& f) {
        f("itemID", &ItemTrigger::itemID);
        f("count", &ItemTrigger::count);
        f.Method("OnAddItem", &ItemTrigger::OnAddItem);
    }
};

class IngredientTrigger : public engine::Component {
public:
    IngredientType type = IngredientType::None;
    int count = 0;

    // Nothing without the save manager or for a type that is no ingredient (None, Max).
    void OnAddIngredient();

    static void Describe(engine::Fields& f) {
        f("type", &IngredientTrigger::type);
        f("count", &IngredientTrigger::count);
        f.Method("OnAddIngredient", &IngredientTrigger::OnAddIngredient);
    }
};

class EnergyTrigger : public engine::Component {
public:
    int Energy = 10;

    // Tens 0.2 s apart, then the rest at once; nothing is granted without the HUD.
    void OnEnergyGain();

    static void Describe(engine::Fields& f) {
        f("Energy", &EnergyTrigger::Energy);
        f.Method("OnEnergyGain", &EnergyTrigger::OnEnergyGain);
    }

private:
    engine::Routine IE_EnergyGain(int amount);
};
