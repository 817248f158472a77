/*
 * Turns a satisfaction ratio into payments, each with a prop as its show. The payment goes to the
 * save whether or not a prop could be made; only the label over the prop needs one.
 * dicGeneratedReward marks the taken places: MakeProp adds an entry and starts the routine that
 * erases it, so a place stays taken exactly as long as its entry exists.
 */
#include "world/CafeRoomRewardGenerator.h"

#include <string>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "screens/UIGameHUD.h"
#include "screens/UIItemGet.h"
#include "world/PropSupport.h"

ENGINE_COMPONENT(CafeRoomRewardGenerator);

CafeRoomRewardGenerator* CafeRoomRewardGenerator::instance = nullptr;

namespace {
constexpr engine::Vec3 kLabelOffset{-10, 10, 0};  // virtual pixels
constexpr float kMiddleDelay = 0.75f;
constexpr float kTopDelay = 1.5f;
}  // namespace

void CafeRoomRewardGenerator::Describe(engine::Fields& f) {
    f("foodObj", &CafeRoomRewardGenerator::foodObj);
    f("ingredientObj", &CafeRoomRewardGenerator::ingredientObj);
    f("listPosition", &CafeRoomRewardGenerator::listPosition);
}

void CafeRoomRewardGenerator::Awake() {
    instance = this;
    dicGeneratedReward.clear();
}

void CafeRoomRewardGenerator::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CafeRoomRewardGenerator::OnGenerateReward(const NPCCardRow* card, float ratio) {
    if (!card) return;
    // With a RewardCount01 of 5 and two of the bonus items owned this pays 7; a count of 0 pays no
    // bonus either.
    if (ratio >= 0.3f && card->RewardCount01 > 0) GenerateCoin(card->RewardCount01 + CalcAdditionalCoin(), 0);
    // RewardCount04 is a second count for Reward02, not a fourth reward. A ratio of 0.6 pays coins
    // and RewardCount04 of Reward02; 0.95 pays coins, RewardCount02 of Reward02, and Reward03.
    int middle = 0;
    if (ratio >= 0.5f && ratio < 0.7f) middle = card->RewardCount04;
    else if (ratio >= 0.7f) middle = card->RewardCount02;
    // The delays space the props out. On an empty table a full service takes all three places by
    // 1.5 s, as the coins hold theirs until 3 s.
    if (middle > 0) StartRoutine(IE_GenerateReward(card->Reward02, middle, kMiddleDelay));
    if (ratio >= 0.9f && card->RewardCount03 > 0) StartRoutine(IE_GenerateReward(card->Reward03, card->RewardCount03, kTopDelay));
}

int CafeRoomRewardGenerator::CalcAdditionalCoin() const {
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return 0;
    int bonus = 0;
    // Ownership counts, not quantity: five of 400102 and one of 400107 give 2.
    for (int item : {400102, 400105, 400107})
        if (save->GetItemCount(item) > 0) ++bonus;
    return bonus;
}

int CafeRoomRewardGenerator::GetEmptySlotIndex() const {
    for (int i = 0; i < kPlaces; ++i)
        if (!dicGeneratedReward.count(i)) return i;
    return 0;
}

engine::Object* CafeRoomRewardGenerator::MakeProp(engine::Object* templ, const std::string& sprite, RewardSlot& slot,
                                                   float delay) {
    // The full-table test must come first: GetEmptySlotIndex answers 0 for a full table too, and
    // the new prop would overwrite the entry of place 0.
    if (!CanSelectFood() || !templ) return nullptr;
    const int index = GetEmptySlotIndex();
    engine::Object* place = index < static_cast<int>(listPosition.size()) ? listPosition[index].get() : nullptr;
    if (!place) return nullptr;
    place->SetActive(true);
    engine::Vec3 at = place->position();
    engine::Object* prop = props::Make(templ, sprite, {at.x, at.y + 0.5f, at.z});
    if (!prop) return nullptr;
    prop->layer = place->layer;
    props::Push(prop, {0, static_cast<float>(engine::Random::Range(70, 100))});
    // Index and prop must be set before the slot is copied into the map and into the routine,
    // which frees the place by that index.
    slot.index = index;
    slot.slot = prop;
    props::PlayChildSound(prop, "ThrowSound");
    dicGeneratedReward[index] = slot;
    OnMakeReward(slot, delay);
    return prop;
}

// A full table or a missing template makes no prop; the customer pays all the
// same, since the prop is only a show.
void CafeRoomRewardGenerator::GenerateCoin(int count, float delay) {
    if (!TableData::instance) return;
    RewardSlot slot;
    slot.silverCoin = count;
    engine::Object* prop = MakeProp(foodObj.get(), "Textures/Item/SilverCoin", slot, delay);
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    save->OnAddSilverCoin(count);
    if (UIGameHUD::instance) UIGameHUD::instance->RefreshSilverCoin();
    if (UIItemGet::instance && prop) UIItemGet::instance->OnSilverGet(prop, count, kLabelOffset);
}

void CafeRoomRewardGenerator::GenerateReward(int itemID, int count, float delay) {
    if (!TableData::instance) return;
    const ItemRow* item = TableData::instance->GetItemDataFromID(itemID);
    // An unknown id ends here, with neither prop nor payment.
    if (!item) return;
    RewardSlot slot;
    slot.itemInfo = item;
    engine::Object* prop = MakeProp(ingredientObj.get(), "Textures/Item/" + item->Prefab, slot, delay);
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    save->AddItem(itemID, count);
    if (UIItemGet::instance && prop) UIItemGet::instance->OnItemGet(prop, itemID, count, kLabelOffset, false);
}

engine::Routine CafeRoomRewardGenerator::IE_GenerateReward(int itemID, int count, float delay) {
    co_await engine::Wait(delay);
    // The wait is already spent, so 0 is passed: there the delay would lengthen the prop's stay.
    GenerateReward(itemID, count, 0);
}

void CafeRoomRewardGenerator::OnMakeReward(RewardSlot slot, float delay) { StartRoutine(IE_OnMakeReward(slot, delay)); }

// With delay 0 the place is freed after 3 s: 2 s on the table and 1 s while the prop is taken
// away, or after 2 s if the prop has vanished by then.
engine::Routine CafeRoomRewardGenerator::IE_OnMakeReward(RewardSlot slot, float delay) {
    const int index = slot.index;
    if (slot.slot) {
        co_await engine::Wait(delay + 2);
        if (engine::Object* prop = slot.slot.get()) {
            props::TakeAway(prop, 2, {0, 40});
            co_await engine::Wait(1);
        }
    }
    // A prop that vanished still frees its place.
    dicGeneratedReward.erase(index);
}
