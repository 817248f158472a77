/*
 * Runs one service, from seating the guest to sending the player back to the hall. OnStart settles
 * who the customer is, and the later steps read that same guest from UICafe. OnServingEnd turns
 * the result into a reply and an energy amount, shows the reply, and lets OnServingMessageEnd hand
 * out the rewards. That last step raises s_bServiceEnded, which the hall's script reads and lowers
 * when it reports the service.
 */
#include "story/scripts/StoryTrigger_CafeRoomServing.h"

#include <cmath>
#include <utility>

#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "screens/UICafe.h"
#include "screens/UIFoodSelect.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/CafeRoomActorGenerator.h"
#include "world/CafeRoomRewardGenerator.h"

ENGINE_COMPONENT(StoryTrigger_CafeRoomServing);

// Static so that it outlives this scene's script and can be read in the hall.
bool StoryTrigger_CafeRoomServing::s_bServiceEnded = false;

namespace {

constexpr float kLockFade = 0.75f;

const NPCCafeChatRow* ChatRowOf(CharacterType type) {
    return TableData::instance ? TableData::instance->GetNpcCafeChatFromCharacterType(type) : nullptr;
}

const NPCCardRow* CardOf(CharacterType type) {
    return TableData::instance ? TableData::instance->GetNpcInfoFromCharacterType(type) : nullptr;
}

int ReplyText(const NPCCafeChatRow& row, StoryTrigger_CafeRoomServing::Reply reply) {
    using R = StoryTrigger_CafeRoomServing::Reply;
    switch (reply) {
        case R::Nothing: return row.Nothing;
        case R::Bad: return row.Bad;
        case R::Normal: return row.Normal;
        case R::Good: return row.Good;
        case R::Best: return row.Best;
    }
    // Reached only by a value outside the enum; it is answered like Nothing.
    return row.Nothing;
}

}  // namespace

StoryTrigger_CafeRoomServing::Tier StoryTrigger_CafeRoomServing::TierOf(float ratio) {
    // Also a ratio that is not a number: no comparison holds for it.
    if (!(ratio > 0)) return {Reply::Nothing, 0};
    // The bounds are exclusive, so a ratio on a bound belongs to the higher tier: 0.29 is Bad with
    // 10 energy, 0.3 is Normal with 15, and 0.9 is already Best with 50.
    if (ratio < 0.3f) return {Reply::Bad, 10};
    if (ratio < 0.7f) return {Reply::Normal, 15};
    if (ratio < 0.9f) return {Reply::Good, 20};
    return {Reply::Best, 50};
}

void StoryTrigger_CafeRoomServing::OnStart() {
    StoryTrigger_Base::OnStart();
    s_bServiceEnded = false;  // a new service: one that ended earlier and was never reported is gone
    if (UIFoodSelect::instance) UIFoodSelect::instance->OnShowUI(FoodSelectMode::RoomServe);
    if (UICafe::instance && GameSaveData::instance) {
        CharacterType customer = UICafe::curCharacterType;
        // Entered without a customer (a continued game): the last visitor sits down.
        if (customer == CharacterType::None) {
            customer = GameSaveData::instance->GetLastVisitor();
            // Stored back in UICafe because the first-visit check and the end of the service read
            // the customer from there.
            UICafe::instance->ForceSetCurrentCharacter(customer);
        }
        UICafe::instance->OnShowServingUI();
        // A guest without a chat row is neither generated nor given an opening line.
        if (const NPCCafeChatRow* row = ChatRowOf(customer)) {
            if (CafeRoomActorGenerator::instance) CafeRoomActorGenerator::instance->CafeRoomServingActorGenerate(customer);
            OnShowChatMessage(row->Type, row->StartChat, 1, {0, 0});
        }
    }
    if (OnceByQuestMarker(12, "@Tutorial")) OnShowStroy_ID(102901, 1.5f);
    // Started after the customer has been settled above; earlier, a continued game could still
    // have None here and skip the unlock.
    StartRoutine(IE_NewNpc());
    if (UICharacter::instance) UICharacter::instance->ShutDownNpcMark(true);
}

// A first visit unlocks the guest's page in the NPC book.
engine::Routine StoryTrigger_CafeRoomServing::IE_NewNpc() {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !UIStory::instance || !UICafe::instance) co_return;
    // Copied before the 3 s wait, so the page unlocked is that of the guest who was seated, even
    // if the shared value changes meanwhile.
    const CharacterType customer = UICafe::curCharacterType;
    if (customer == CharacterType::None || save->IsUnlockNpc(customer)) co_return;
    UIStory::instance->EnableUILock(true, kLockFade);
    co_await engine::Wait(3);
    // Both instances are looked up again, as they may have gone during the wait.
    if (GameSaveData::instance) GameSaveData::instance->SetUnlockNpcInfo(customer);
    if (UIStory::instance) UIStory::instance->EnableUILock(false, kLockFade);
}

void StoryTrigger_CafeRoomServing::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_CafeRoomServing::Codes() const {
    using S = StoryTrigger_CafeRoomServing;
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"ButtonFood",
         [](S& s) {
             FoodSlotInfo* slot = UIFoodSelect::instance ? UIFoodSelect::instance->GetFoodSlotInfo(0) : nullptr;
             if (slot && slot->slotObject) s.OnShowMark(true, slot->slotObject.get(), {70, 0}, 0, false, 2);
         }},
    });
    return table;
}

// ---------------------------------------------------------------- the end of the service

void StoryTrigger_CafeRoomServing::OnServingEnd(float ratio) {
    const Tier tier = TierOf(ratio);
    // A ratio that is not a number is kept as 0, which matches the Nothing tier and stops it from
    // reaching the reward and grade code.
    rewardRatio = std::isnan(ratio) ? 0 : ratio;
    rewardEnergy = tier.energy;
    const NPCCafeChatRow* row = ChatRowOf(UICafe::curCharacterType);
    // A guest without lines gives no reply, and the service still ends.
    if (!row) {
        OnServingMessageEnd();
        return;
    }
    // The rest of the service hangs on this callback: the rewards and the way back to the hall
    // wait until the reply has been shown.
    OnShowStory_Custom(ReplyText(*row, tier.reply), row->Type, 0.5f, [this] { OnServingMessageEnd(); });
}

void StoryTrigger_CafeRoomServing::OnServingMessageEnd() {
    const CharacterType customer = UICafe::curCharacterType;
    const NPCCardRow* card = CardOf(customer);
    float delay = 4;
    if (CafeRoomRewardGenerator* rewards = CafeRoomRewardGenerator::instance) {
        // With nothing to collect the scene leaves after 1 s; dropped props put it back to 4 s. A
        // ratio of 0.5 gives props, 15 energy and 4 s, while a ratio of 0 gives neither and 1 s.
        delay = 1;
        // A guest without a card leaves no reward props; the rest goes on.
        if (card && rewardRatio > 0) {
            rewards->OnGenerateReward(card, rewardRatio);
            delay = 4;
        }
        // Energy does not depend on the card: without one, the customer's own type is passed
        // instead.
        if (rewardEnergy >= 1) OnIncreaseForestEnergy(rewardEnergy, card ? card->Type : customer);
    }
    if (UICafe::instance) UICafe::SetLastServiceGrade(rewardRatio);
    // Must be set before the hall starts, or its script takes this for a service that did not end,
    // and neither the guest's leaving nor the report happens.
    s_bServiceEnded = true;
    ChangeScene(SceneType::CafeRoom, delay, 1.5f);
}
