/*
 * Turns a physics contact into a catch. A touching prop is looked up among the remembered ones,
 * recorded with the level time, and then granted as an item picked by its name. A successful grant
 * feeds the achievement count or a story event, and may set off a line of chatter. The memory is
 * trimmed at the end of each contact that got past the lookup.
 */
#include "world/PotatoCatchReceiver.h"

#include <algorithm>
#include <string>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "world/FieldCatch.h"

ENGINE_COMPONENT(PotatoCatchReceiver);

namespace {

constexpr int kPotato = 100101;
constexpr int kSpicy = 100107;
constexpr int kForestFruit = 300801;
constexpr float kMemorySeconds = 5;
constexpr engine::Vec3 kLabelOffset{-10, 50, 0};
constexpr int kEnergyPercent = 10;
constexpr int kChatterPercent = 20;

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

bool PotatoCatchReceiver::IsRemembered(const engine::Object* prop) const {
    return std::any_of(dicCatchedPotato.begin(), dicCatchedPotato.end(),
                       [prop](const auto& entry) { return entry.first.get() == prop; });
}

void PotatoCatchReceiver::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Object* prop = collision.object;
    if (!prop || IsRemembered(prop)) return;
    // Recorded before the grant, so a prop whose grant fails is remembered as well.
    dicCatchedPotato.emplace_back(prop, engine::Time::timeSinceLevelLoad());

    GameSaveData* save = GameSaveData::instance;
    if (save) {
        if (world::Roll() < kEnergyPercent) world::GrantFieldEnergy(object());
        world::PlayOwnSound(object());
    }

    const std::string& name = prop->name;
    bool granted = false;
    // The first matching part wins, so the order matters: a name holding both "PotatoBig" and
    // "Spicy" gives 3 plain potatoes. A name with none of the parts gives one potato.
    if (Contains(name, "PotatoBig")) {
        if ((granted = world::GrantCatch(object(), kLabelOffset, kPotato, 3)))
            world::CountCatch(AchievementType::Potato_100, 3, IngredientType::Potato);
    } else if (Contains(name, "ForestFruit")) {
        if ((granted = world::GrantCatch(object(), kLabelOffset, kForestFruit, 1)))
            save->UnlockSpecialEvent(SpecialEventType::Quest136_Fruit);
    } else if (Contains(name, "Spicy")) {
        granted = world::GrantCatch(object(), kLabelOffset, kSpicy, 2);
    } else if ((granted = world::GrantCatch(object(), kLabelOffset, kPotato, 1))) {
        world::CountCatch(AchievementType::Potato_100, 1);
    }
    // The first roll is drawn only after a successful grant; the second picks the speaker.
    if (granted && world::Roll() < kChatterPercent) {
        if (world::Roll() < 50)
            world::SayLine(CharacterType::Vezez, 64, {0, 10});
        else
            world::SayLine(CharacterType::Voza, 65, {0, -30});
    }
    FlushList();
}

void PotatoCatchReceiver::FlushList() {
    float now = engine::Time::timeSinceLevelLoad();
    // The comparison is strict: a touch at 12 s is kept at 17 s and dropped at 17.1 s.
    std::erase_if(dicCatchedPotato, [now](const auto& entry) { return now - entry.second > kMemorySeconds; });
}
