#pragma once
// The floating pick-up labels: where something is gained in the world, the
// next label of a fixed pool (used in turn, the oldest reused) is put over
// the source's screen point, filled, its tweens restarted and the sound
// "Bushes" played. The gain itself is booked by the caller.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

class UIItemGet : public engine::Component {
public:
    // The scene's label pool; set at creation, cleared when destroyed.
    static UIItemGet* instance;

    // The pool: each entry has "Tween" (tween trigger and tweens) with
    // "Tween/label" and "Tween/icon". An empty pool shows nothing.
    std::vector<engine::Ref<engine::Object>> itemList;
    int curIndex = 0;                       // the entry the next gain takes
    engine::Ref<engine::Object> curItem;    // the entry the last gain took
    engine::Ref<engine::Object> panel;      // the labels' parent; not used here

    // Text ids of the currency and hunger labels ("{0}" the amount).
    static constexpr int kWoodText = 2311;
    static constexpr int kSilverText = 2312;
    static constexpr int kHungerText = 2308;

    void Awake() override;
    void OnDestroy() override;

    // "{0} +{1}" with the item's name and `count`, in its grade colour, the
    // icon shown when `showIcon`. `offset` in virtual pixels. An item that the
    // item table lacks moves a label and shows nothing.
    virtual void OnItemGet(engine::Object* source, int itemId, int count, engine::Vec3 offset, bool showIcon);
    virtual void OnWoodGet(engine::Object* source, int amount, engine::Vec3 offset);
    virtual void OnSilverGet(engine::Object* source, int amount, engine::Vec3 offset);
    // Hunger points gained by eating.
    virtual void OnHPGet(engine::Object* source, int amount, engine::Vec3 offset);

    static void Describe(engine::Fields& f);

private:
    // Takes the next entry and puts it over `source`; null for an empty pool.
    engine::Object* TakeEntry(engine::Object* source, engine::Vec3 offset);
    // Fills, restarts and sounds a taken entry.
    void ShowEntry(engine::Object* entry, const std::string& text);
    void ShowAmount(engine::Object* source, int textId, int amount, engine::Vec3 offset);
};
