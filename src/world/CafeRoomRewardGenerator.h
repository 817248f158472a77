#pragma once
// The rewards a served customer leaves: silver coins and up to two items from
// its NPC card, chosen by how satisfied it was. Each payment goes into the
// save when it is made; its prop hops up from one of three places on the
// table and is taken a moment later, which frees the place. One in the
// serving scene, reached through `instance`.
#include <map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

struct ItemRow;
struct NPCCardRow;
namespace engine {
class Object;
}

// One prop on the table.
struct RewardSlot {
    int index = 0;                         // its place
    engine::Ref<engine::Object> slot;      // the prop
    const ItemRow* itemInfo = nullptr;     // the item; none for coins
    int silverCoin = 0;                    // coins paid; 0 for items
};

class CafeRoomRewardGenerator : public engine::Component {
public:
    engine::Ref<engine::Object> foodObj;        // template of the coin prop
    engine::Ref<engine::Object> ingredientObj;  // template of the item prop
    static CafeRoomRewardGenerator* instance;
    std::vector<engine::Ref<engine::Object>> listPosition;  // the three places, 0 to 2
    std::map<int, RewardSlot> dicGeneratedReward;           // the props on the table now

    static constexpr int kPlaces = 3;

    void Awake() override;
    void OnDestroy() override;

    // Pays one service: coins from 0.3, the middle item from 0.5 (its
    // smaller count below 0.7), the top item from 0.9.
    void OnGenerateReward(const NPCCardRow* card, float ratio);
    // Pays `count` silver coins with a prop, taken `delay` seconds after the usual 2 s.
    void GenerateCoin(int count, float delay);
    // Pays `count` of the item with a prop.
    void GenerateReward(int itemID, int count, float delay);
    engine::Routine IE_GenerateReward(int itemID, int count, float delay);
    // 1 for each of the items 400102, 400105 and 400107 the player owns.
    int CalcAdditionalCoin() const;
    // The first free place (0 when all are taken).
    int GetEmptySlotIndex() const;
    void OnMakeReward(RewardSlot slot, float delay);
    engine::Routine IE_OnMakeReward(RewardSlot slot, float delay);
    // Fewer than three props lie on the table.
    bool CanSelectFood() const { return dicGeneratedReward.size() < kPlaces; }

    static void Describe(engine::Fields& f);

private:
    // The prop at the next free place, or none when the table is full.
    engine::Object* MakeProp(engine::Object* templ, const std::string& sprite, RewardSlot& slot, float delay);
};
