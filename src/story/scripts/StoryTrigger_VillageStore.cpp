/*
 * Decides who stands in the shop when the scene starts and answers the codes of its story. Ruby's
 * presence follows quest 23 alone, while two separate rules can each take Coco away. The codes
 * walk characters to anchors, fade in the clean-up spots and record unlocks through the base class
 * and the save data.
 */
#include "story/scripts/StoryTrigger_VillageStore.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(StoryTrigger_VillageStore);

namespace {

using C = CharacterType;

constexpr int kTourStory = 103930;

}  // namespace

// The two Coco rules only ever hide her, so they cannot undo each other and either one is enough.
void StoryTrigger_VillageStore::OnStart() {
    StoryTrigger_Base::OnStart();
    CheckQuest23();
    CheckQuest140();
    Check_Festival();
}

void StoryTrigger_VillageStore::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_VillageStore::Codes() const {
    using S = StoryTrigger_VillageStore;
    // The clean-up walks are separate codes, so the story decides when each hero moves.
    static const StoryCodeTable table = MakeStoryCodes<S>({
        {"OpenCocoShop", [](S& s) { s.UnlockShortcut(ShortcutType::OpenCocoShop, true, true); }},
        {"EnableCleanUpTrigger", &S::OnEnableCleanUpTrigger},
        {"CleanUp01", [](S& s) { s.WalkActors({{C::Voza, "Pos_01", 1.2f}}); }},
        {"CleanUp02", [](S& s) { s.WalkActors({{C::Vezez, "Pos_02", 1.2f}}); }},
        {"CleanUp03", [](S& s) { s.WalkActors({{C::Voza, "Pos_03", 1.2f}}); }},
        {"CocoMove", [](S& s) { s.WalkActors({{C::Coco, "Pos_04", 1.4f, 0, 1.4f}}); }},
        {"UnlockAlainMinimap", &S::OnUnlockAlainMinimap},
    });
    return table;
}

const StoryNeeds& StoryTrigger_VillageStore::Needs() const {
    // Pos_01 to Pos_03 serve the clean-up walks and Pos_04 serves Coco's.
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.anchors = StoryAnchors("Pos_{0:00}", 1, 4);
        n.characters = {C::Ruby, C::Coco, C::Voza, C::Vezez};
        return n;
    }();
    return needs;
}

// --- start rules

void StoryTrigger_VillageStore::CheckQuest23() {
    // Outside the tour this hides Ruby and returns before the marker is touched, so the one-time
    // dialogue is still available when quest 23 runs.
    if (!IsQuestProgress(23)) {
        ShowActors({C::Ruby}, false);
        return;
    }
    // Only the dialogue is one-time. Ruby is shown on every visit while the quest is in progress,
    // with or without it.
    if (OnceByQuestMarker(23, "@VillageStore")) OnShowStroy_ID(kTourStory, 4);
    ShowActors({C::Ruby}, true);
}

void StoryTrigger_VillageStore::CheckQuest140() {
    // Does nothing otherwise, so Coco's normal presence comes from the scene itself.
    if (IsQuestProgress(140)) ShowActors({C::Coco}, false);
}

void StoryTrigger_VillageStore::Check_Festival() {
    if (IsFestivalDay()) ShowActors({C::Coco}, false);
}

// --- codes

void StoryTrigger_VillageStore::OnEnableCleanUpTrigger() {
    // Each spot gets its own routine, so the fades run side by side. Unset spots are skipped, and
    // the others still appear.
    for (engine::Object* spot : {cleanUpTrigger01.get(), cleanUpTrigger02.get(), cleanUpTrigger03.get()})
        if (spot) StartRoutine(UIUtility::IE_RendererAll(true, spot, 0, 0.5f, true));
}

void StoryTrigger_VillageStore::OnUnlockAlainMinimap() {
    UnlockShortcut(ShortcutType::VillageBakery, false, false);
    // The shortcut alone does not mark the map, so the bakery is also unlocked in the save data
    // when that exists.
    if (GameSaveData::instance) GameSaveData::instance->UnlockMap(SceneType::VillageBakery);
}
