// The HUD's menu bar and side menu, and the rest button's countdown.
#include <cmath>
#include <string>
#include <vector>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/UIGameHUD.h"

namespace {

using K = ShortcutType;

constexpr float kStartSlotStep = 115;  // start placement: right of the scene's own position
constexpr float kRowSlotStep = 120;    // insert and replace: the absolute row
constexpr float kRowStartX = 25;
constexpr float kRowY = 10;
constexpr double kRestCooldown = 600;  // seconds between two room rests
// Seconds of summed frame time that must be exceeded before the countdown is written again.
constexpr float kRestRefreshEvery = 0.1f;
// Local position that replaces the book button's own while serving, when the other side buttons
// are not refreshed.
const engine::Vec3 kServingNpcBookPosition{-60, 45, 0};

// A kind of a scene's menu: `unlock` kinds are unlocked when the scene shows
// them; the others show only once unlocked.
struct Slot {
    K type;
    bool unlock = false;
};

// Builds the wanted kinds without touching the save or the scene. The order of the add calls is
// the order along the bar, since RefreshMenuButtonAll places buttons by index. Locked kinds are
// still in this list; RefreshMenuButton filters them out.
std::vector<Slot> MenuBarOf(SceneType scene, const GameSaveData& save) {
    const bool q120 = save.IsPlayingQuest(120);
    const bool q150 = save.IsPlayingQuest(150);
    const bool busy = q120 || q150;  // the story holds the fields and the stream
    std::vector<Slot> bar;
    auto add = [&bar](K type, bool unlock = false) { bar.push_back({type, unlock}); };
    switch (scene) {
        case SceneType::Home: add(K::Room), add(K::ForestTrees), add(K::Farm), add(K::CrossRoad); break;
        case SceneType::Room: add(K::RoomOut, true); break;
        case SceneType::Farm:
            add(K::Home);
            // While either quest runs, the farm offers only the way home; the wheat field and the
            // stream lose just their work button in the same way.
            if (!busy) add(K::FarmPotato), add(K::FarmCarrot), add(K::FarmBean);
            break;
        case SceneType::FarmPotato:
        case SceneType::FarmCarrot:
        case SceneType::FarmBean: add(K::FarmEnd, true); break;
        case SceneType::WheatField:
            add(K::AnneHome, true);
            if (!busy) add(K::WheatSmashing);
            add(K::EastWay, true);
            break;
        case SceneType::WheatGathering:
        case SceneType::WheatSmashing: add(K::WheatGatheringEnd, true); break;
        case SceneType::CrossRoad: add(K::Home), add(K::Forest), add(K::Garden), add(K::EastWay); break;
        case SceneType::EastWay: add(K::CrossRoad), add(K::WheatField); break;
        case SceneType::Forest: add(K::ForestCafe), add(K::CrossRoad), add(K::ForestWest), add(K::ForestEast); break;
        case SceneType::ForestEast:
            add(K::OpenRubyShop), add(K::Forest), add(K::VillageEnter), add(K::Stream, true);
            break;
        case SceneType::ForestWest:
            add(K::RabbitHome, true), add(K::OpenEdwardShop), add(K::ForestRaccoon), add(K::ForestHoney),
                add(K::Forest);
            break;
        case SceneType::ForestRaccoon:
            add(K::ForestMushroom), add(K::ForestWest);
            // The one entry that a running quest adds instead of removing. It also unlocks the
            // kind, so it shows the first time.
            if (q120) add(K::ForestRacconRest, true);
            break;
        case SceneType::ForestMushroom: add(K::ForestRaccoon); break;
        case SceneType::ForestTrees: add(K::Home); break;
        case SceneType::ForestHoney: add(K::ForestWest); break;
        case SceneType::MagicGate: add(K::Garden); break;
        case SceneType::Stream:
            add(K::ForestEast);
            if (!busy) add(K::StreamFishing);
            break;
        case SceneType::StreamFishing: add(K::StreamFishingEnd, true); break;
        case SceneType::Garden: add(K::CrossRoad), add(K::MagicGate); break;
        case SceneType::RabbitHome: add(K::RabbitHomeOut, true); break;
        case SceneType::ForestCafe: add(K::CafeRoom), add(K::Forest); break;
        case SceneType::CafeRoom:
            add(K::CafeRoomOut), add(K::CafeRoomEat), add(K::RoomRest), add(K::CafeKitchen);
            // Tests quest 150 alone, so quest 120 leaves this button in place.
            if (!q150) add(K::WaitCustomer);
            break;
        case SceneType::CafeRoomEat: add(K::CafeRoomEatEnd, true); break;
        case SceneType::CafeRoomServing: add(K::EndServing, true); break;
        case SceneType::CafeKitchen: add(K::CafeKitchenLeave), add(K::CafeCooking); break;
        case SceneType::CafeCooking: add(K::CafeCookingEnd); break;
        case SceneType::VillageEnter: add(K::ForestEast, true), add(K::VillageTown, true); break;
        case SceneType::VillageTown:
            add(K::VillageEnter, true), add(K::VillageStore, true), add(K::VillageGranmaHome),
                add(K::VillageTown2, true);
            break;
        case SceneType::VillageMansion:
            // Tests quest 120 alone; the way back to the town stays in both cases.
            if (!q120) add(K::MansionHall);
            add(K::VillageTown2, true);
            break;
        case SceneType::MansionHall: add(K::OutMansion, true); break;
        case SceneType::VillageTown2: add(K::VillageTown, true), add(K::VillageBakery, true), add(K::VillageMansion); break;
        case SceneType::VillageStore: add(K::OutCocoShop, true), add(K::OpenCocoShop); break;
        case SceneType::VillageBakery: add(K::OutAlainShop, true), add(K::OpenAlainShop); break;
        case SceneType::VillageGranmaHome: add(K::OutGranmaHome, true); break;
        case SceneType::AnneHome: add(K::AnneHomeOut, true); break;
        default: break;  // the title, the mini-game rooms, the meetings and the event scenes have no menu bar
    }
    return bar;
}

// Scenes whose side menu keeps the state the scene gives it.
bool KeepsSideMenu(SceneType scene) {
    switch (scene) {
        case SceneType::Title:
        case SceneType::Title_Start:
        case SceneType::FarmPotato:
        case SceneType::FarmCarrot:
        case SceneType::FarmBean:
        case SceneType::WheatGathering:
        case SceneType::WheatSmashing:
        case SceneType::StreamFishing: return true;
        // A range test on the enum values: the seven past events must stay contiguous and in
        // order, and a scene inserted between them would keep its side menu too.
        default: return scene >= SceneType::Event_Past_01 && scene <= SceneType::Event_Past_07;
    }
}

}  // namespace

// The path ends in the enumerator's own name, so the scene object must be spelled exactly like it,
// odd spellings included. Renaming one without the other makes the button unfindable, and callers
// then skip it.
engine::Object* UIGameHUD::GetMenuButton(ShortcutType type) {
    return panel ? panel->Find("Menu/ListButton/" + engine::EnumName(type)) : nullptr;
}

engine::Object* UIGameHUD::GetSideButton(ShortcutType type) {
    return panel ? panel->Find("SideMenu/" + engine::EnumName(type)) : nullptr;
}

// Answers from the list, not from the scene: a listed kind counts even when its button object is
// missing.
bool UIGameHUD::HasMenuButton(ShortcutType type) {
    for (ShortcutType listed : listMenu)
        if (listed == type) return true;
    return false;
}

// Checks neither the lock nor duplicates. With A and B listed, inserting A again places it first
// at x 25 and then at 265, leaving the first slot empty; HasMenuButton can be asked beforehand.
void UIGameHUD::InsertMenuButton(ShortcutType type) {
    listMenu.push_back(type);
    PlaceMenuButtons();
}

void UIGameHUD::SetCustomMenuButton(const std::vector<ShortcutType>& types) {
    // The old buttons must be hidden while the list still names them. The argument must therefore
    // not be listMenu itself, which this call empties.
    ClearMenuButton();
    listMenu.insert(listMenu.end(), types.begin(), types.end());
    PlaceMenuButtons();
}

void UIGameHUD::ClearMenuButton() {
    // Hiding comes before the clear because the list is the record of which buttons were shown.
    for (ShortcutType type : listMenu)
        if (engine::Object* button = GetMenuButton(type)) button->SetActive(false);
    listMenu.clear();
}

void UIGameHUD::PlaceMenuButtons() {
    for (size_t i = 0; i < listMenu.size(); ++i) {
        engine::Object* button = GetMenuButton(listMenu[i]);
        // A missing button still uses up its index, so the ones after it keep their places.
        if (!button) continue;
        button->SetActive(true);
        // Written as an absolute position, so repeated calls do not drift: the first three slots
        // lie at x 25, 145 and 265.
        button->localPosition = {static_cast<float>(i) * kRowSlotStep + kRowStartX, kRowY, 0};
    }
}

// Only extends listMenu; activating and placing the button is left to the caller.
void UIGameHUD::RefreshMenuButton(ShortcutType type, bool unlockNow) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    if (!save->IsUnlockShorcut(type)) {
        if (!unlockNow) return;
        // The unlock goes into the save, so it reaches beyond this scene: the wheat field unlocks
        // EastWay, and the crossroad, which lists it without the flag, can then show it.
        save->UnlockShorcut(type);
    }
    listMenu.push_back(type);
}

void UIGameHUD::RefreshMenuButtonAll() {
    GameSaveData* save = GameSaveData::instance;
    if (!GameLoader::instance || !save) return;
    // Empties the list without hiding anything, unlike ClearMenuButton, so the buttons are
    // expected to start hidden.
    listMenu.clear();
    // Locked kinds never enter the list, so they leave no gap in the row.
    for (const Slot& slot : MenuBarOf(GameLoader::instance->currentSceneType, *save))
        RefreshMenuButton(slot.type, slot.unlock);
    for (size_t i = 0; i < listMenu.size(); ++i) {
        engine::Object* button = GetMenuButton(listMenu[i]);
        if (!button) continue;
        button->SetActive(true);
        // Added to the position the button already has, so this placement is meant for one run on
        // a fresh scene; a second run would shift the buttons again. The third listed button moves
        // 2 * 115 = 230 to the right.
        button->localPosition.x += static_cast<float>(i) * kStartSlotStep;
    }
}

void UIGameHUD::RefreshSideButton(ShortcutType type, bool unlockNow) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    if (unlockNow) save->UnlockShorcut(type);
    // Sets the state both ways: a kind that is still locked is actively hidden, whereas
    // RefreshMenuButton merely leaves it off the list.
    if (engine::Object* button = GetSideButton(type)) button->SetActive(save->IsUnlockShorcut(type));
}

void UIGameHUD::RefreshSideButtonAll() {
    if (!GameLoader::instance || !GameSaveData::instance) return;
    const SceneType scene = GameLoader::instance->currentSceneType;
    if (KeepsSideMenu(scene)) return;
    if (scene == SceneType::ForestCircle) {
        // Only these two are refreshed here; the other side buttons stay as the scene has them.
        RefreshSideButton(K::Inventory, true);
        RefreshSideButton(K::Option, true);
    } else if (scene == SceneType::CafeRoomServing) {
        RefreshSideButton(K::NpcBook, false);
        // Moves the book whether or not it is unlocked; its visibility was settled by the call
        // before.
        SetRoomservingMode();
    } else {
        RefreshSideButton(K::Inventory, true);
        RefreshSideButton(K::Minimap, false);
        RefreshSideButton(K::Recipe, false);
        RefreshSideButton(K::NpcBook, false);
        RefreshSideButton(K::Option, true);
        RefreshSideButton(K::Store, true);
    }
}

void UIGameHUD::SetRoomservingMode() {
    if (engine::Object* button = GetSideButton(K::NpcBook)) button->localPosition = kServingNpcBookPosition;
}

// ---------------------------------------------------------------- rest button

void UIGameHUD::RefreshRestLeftTime() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    engine::Object* button = GetMenuButton(K::RoomRest);
    if (!button) return;
    // The tick difference becomes a double before the division, so fractions of a second survive.
    const double since =
        static_cast<double>(engine::Clock::NowTicks() - save->GetLastRestTime()) / engine::kTicksPerSecond;
    // At exactly 600 s the button is still cooling and reads "00 : 00". A last rest stamped ahead
    // of the clock gives a negative value and also counts as cooling.
    const bool cooling = since <= kRestCooldown;
    if (engine::Object* time = button->Find("time")) {
        time->SetActive(cooling);
        if (cooling)
            if (auto* label = time->GetComponent<engine::UILabel>()) {
                // With 475.5 s gone, 124.5 s are left: floor(124.5 / 60) is 2 and the remainder
                // 4.5 floors to 4, giving "02 : 04".
                const float left = static_cast<float>(kRestCooldown - since);
                label->text = engine::Format("{0:00} : {1:00}", static_cast<int>(std::floor(left / 60.0f)),
                                             static_cast<int>(std::floor(std::fmod(left, 60.0f))));
            }
    }
    // The button changes state first and the grey is written after it, so
    // the kit's disabled tint never multiplies it a second time.
    auto* sprite = engine::FindComponent<engine::UISprite>(button, "sprite");
    // The button component sits on the sprite's object, not on the root. Equal values mean a
    // mismatch, as an enabled button must not be cooling, so SetEnabled is called only when the
    // state really changes.
    if (auto* press = sprite ? sprite->object()->GetComponent<engine::UIButton>() : nullptr)
        if (press->isEnabled == cooling) press->SetEnabled(!cooling);
    const float c = cooling ? 0.5f : 1.0f;
    if (auto* label = engine::FindComponent<engine::UILabel>(button, "label")) label->color = {c, c, c, 1};
    // Written on every refresh, not just on a change, so the tint is restored if something else
    // has altered it.
    if (sprite) sprite->color = {c, c, c, 1};
}

void UIGameHUD::StartRefreshRestButton() {
    // Each call starts another endless routine, so one call is enough.
    StartRoutine(IE_UpdateRestButton());
}

engine::Routine UIGameHUD::IE_UpdateRestButton() {
    float sum = 0;
    while (true) {
        sum += engine::Time::deltaTime();
        // With frames of 0.04 s the sum reads 0.04, 0.08, 0.12, so the third frame refreshes. The
        // sum then restarts from zero and the extra 0.02 is dropped, which makes the interval
        // slightly longer than 0.1 s.
        if (sum > kRestRefreshEvery) {
            RefreshRestLeftTime();
            sum = 0;
        }
        // Hands control back until the next frame; without it the loop would never let the game go
        // on.
        co_await engine::NextFrame();
    }
}
