/*
 * Sets the farmyard's cast and one-time stories when the scene starts, then answers story codes.
 * OnStart runs the quest checks in a fixed order over shared actors: the first two may show Chichi
 * and Fuchsia, the last two can only hide them, so the later word wins. Codes ties each code
 * string to a handler that walks actors, unlocks a field or adds the gift to the save. Needs names
 * the anchors, characters and states that these steps use.
 */
#include "story/scripts/StoryTrigger_Farm.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"

ENGINE_COMPONENT(StoryTrigger_Farm);

namespace {

using C = CharacterType;

constexpr int kBeanQuest = 4;
constexpr const char* kFarmMarker = "@Farm";
constexpr int kFirstVisitStory = 101501;
constexpr int kBeanFieldDoneStory = 101801;
constexpr int kGiftCount = 15;
constexpr const char* kGift = "PotatoAndCarrot";

}  // namespace

void StoryTrigger_Farm::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest_4();
    CheckQuest_126();
    CheckQuest_142();
    Check_Festival();
}

void StoryTrigger_Farm::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Farm::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_Farm>({
        {"ChichiMoveFarmBean", &StoryTrigger_Farm::OnChichiMoveFarmBean},
        {"CheckFarmCarrot", &StoryTrigger_Farm::OnCheckFarmCarrot},
        {"AddIngredients", &StoryTrigger_Farm::OnAddIngredients},
        {"MoveVozaVezez", &StoryTrigger_Farm::OnMoveVozaVezez},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Farm::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 6);
        n.anchors.push_back(kGift);
        n.characters = {C::Voza, C::Vezez, C::Chichi, C::Fuchsia};
        n.states = {{C::Voza, "Idle_Stop", ""}, {C::Vezez, "Idle_Stop", ""}, {C::Fuchsia, "Farming", ""}, {C::Chichi, "Farming", ""}};
        return n;
    }();
    return needs;
}

// Either visit sets `staged`, which shows Chichi in the same start that requests a story. On other
// starts she depends on progress alone: with quest 4 still open both tests fail and she is hidden;
// with quest 4 and Tutorial_FarmBeanEnd cleared she is shown.
void StoryTrigger_Farm::CheckQuest_4() {
    bool staged = false;
    if (OnceByQuestMarker(kBeanQuest, kFarmMarker)) {
        OnShowStroy_ID(kFirstVisitStory, 2.0f);
        staged = true;
    }
    // The quest test stands first, so && leaves the once-only event unasked while quest 4 is open.
    if (IsQuestClear(kBeanQuest) && OnceBySpecialEvent(SpecialEventType::Tutorial_FarmBeanEnd)) {
        PlaceActors({{C::Voza, "Pos_02", "Idle_Stop"}, {C::Vezez, "Pos_03", "Idle_Stop"}});
        OnShowStroy_ID(kBeanFieldDoneStory, 1.5f);
        if (engine::Object* gift = FindAnchor(kGift)) gift->SetActive(true);
        staged = true;
    }
    const bool chichi =
        staged || (IsQuestClear(kBeanQuest) && IsClearSpecialEvent(SpecialEventType::Tutorial_FarmBeanEnd));
    ActiveActor(C::Chichi, chichi, false, "");
}

void StoryTrigger_Farm::CheckQuest_126() {
    if (IsQuestClear(125)) {
        ActiveActor(C::Fuchsia, true, false, "");
        ActorPlayAnimation(C::Fuchsia, "Farming", 0);
        SetActorPosition(C::Chichi, "Pos_06", "Farming", true);
    } else {
        ActiveActor(C::Fuchsia, false, false, "");
    }
}

// Has no branch that shows Fuchsia, so it must follow CheckQuest_126: with 125 and 142 both
// cleared, that one shows her and this one hides her again.
void StoryTrigger_Farm::CheckQuest_142() {
    if (IsQuestClearOrProgress(142)) ActiveActor(C::Fuchsia, false, false, "");
}

// Runs last because CheckQuest_4 may have shown Chichi, and on a festival day she must end up
// hidden.
void StoryTrigger_Farm::Check_Festival() {
    if (IsFestivalDay()) ActiveActor(C::Chichi, false, false, "");
}

void StoryTrigger_Farm::OnChichiMoveFarmBean() {
    WalkActors({{C::Chichi, "Pos_01", 1.2f, 0}});
    UnlockShortcut(ShortcutType::FarmBean, true, true);
}

void StoryTrigger_Farm::OnCheckFarmCarrot() { UnlockShortcut(ShortcutType::FarmCarrot, true, true); }

void StoryTrigger_Farm::OnAddIngredients() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    save->AddItem(static_cast<int>(IngredientItemId::Potato), kGiftCount);
    save->AddItem(static_cast<int>(IngredientItemId::Carrot), kGiftCount);
}

void StoryTrigger_Farm::OnMoveVozaVezez() {
    WalkActors({{C::Voza, "Pos_04", 1.5f, 0, 1.5f}, {C::Vezez, "Pos_05", 1.5f, 0.3f, 1.5f}});
}
