/*
 * Opens and closes the world map, keeps its marks and countdowns current, and turns button presses
 * into scene changes. Start fills dicSlotInfo by matching child names under "Buttons" to SceneType
 * names; marks, countdowns and the current-scene icon then find their buttons through that map.
 * OnShowUI refreshes buttons and marks once and starts a routine that renews the countdowns until
 * OnCloseUI stops it. A button's "Npc" child links the two: the quest passes switch it, and a
 * countdown stays hidden while it is visible. Opening and closing share one debounce stamp; travel
 * has its own.
 */
#include "screens/UIMinimap.h"

#include <cmath>
#include <vector>

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/base/Enum.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIGameHUD.h"
#include "screens/UIScreenSupport.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"

ENGINE_COMPONENT(UIMinimap);

UIMinimap* UIMinimap::instance = nullptr;

namespace {

using S = SceneType;

constexpr float kDebounce = 0.75f;       // opening and closing share one stamp
constexpr float kTravelDebounce = 1.0f;
constexpr float kTravelFade = 0.6f;
constexpr float kShowFade = 0.7f;
constexpr float kCloseFade = 0.5f;
constexpr float kMenuHide = 0.5f;
constexpr float kMenuHideDelay = 0.3f;
constexpr float kMenuReturn = 0.75f;
constexpr float kButtonsDelay = 0.15f;
constexpr float kButtonsFade = 0.5f;
constexpr float kRefreshEvery = 0.1f;     // seconds between countdown refreshes
constexpr double kCooldown = 600;         // seconds of every countdown
constexpr int kLastForestLevel = 5;
const engine::Vec3 kNowIconShift{55, 55, 0};

// The button the current-scene icon sits on, for scenes inside another.
SceneType IconScene(SceneType current) {
    // Used for placing the icon only. In CafeRoom the icon sits on the ForestCafe button, yet that
    // button still travels, because OnShowUI looks up the button that closes the map by the
    // unmapped scene.
    switch (current) {
        case S::RabbitHome: return S::ForestWest;
        case S::CafeRoom:
        case S::CafeKitchen: return S::ForestCafe;
        case S::MansionHall: return S::VillageMansion;
        case S::VillageStore: return S::VillageTown;
        case S::VillageBakery: return S::VillageTown2;
        default: return current;
    }
}

// "scene;sprite" split, or nothing for a value of fewer than two parts.
bool SplitMark(const std::string& value, std::string& scene, std::string& icon) {
    // "ForestCafe;voza" gives scene "ForestCafe" and icon "voza"; parts after the second are
    // ignored. On false the outputs keep what they held, so callers test the result before reading
    // them.
    std::vector<std::string> parts = engine::Split(value, ";");
    if (parts.size() < 2) return false;
    scene = parts[0];
    icon = parts[1];
    return true;
}

// Switching "Npc" on also silences the countdown over the same button, since both countdown
// refreshes test that object's visibility.
void ShowMark(engine::Object* button, const std::string& icon) {
    if (engine::Object* mark = button->Find("Npc")) mark->SetActive(true);
    UIUtility::ApplyIconAndAtlas(screens::Sprite(button, "Npc/icon"), icon);
}

// The countdown refreshes call this about ten times a second, so an object already in the wanted
// state is left alone. A null object is accepted because the "label" child may not be found.
void SetActiveIfChanged(engine::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// Expects 0 to kCooldown seconds elapsed. With 75 s gone, 525 s are left: 525 / 60 floors to 8 and
// the remainder is 45, giving "08 : 45". At exactly 600 it reads "00 : 00".
std::string Countdown(double since) {
    const double left = kCooldown - since;
    return engine::Format("{0:00} : {1:00}", static_cast<int>(std::floor(left / 60)),
                          static_cast<int>(std::floor(std::fmod(left, 60.0))));
}

// The stamp must be in the clock's ticks, not seconds. The subtraction is done on integers and
// only the difference becomes a double, which keeps the precision of two large tick counts.
double SecondsSince(int64_t stamp) {
    return static_cast<double>(engine::Clock::NowTicks() - stamp) / engine::kTicksPerSecond;
}

}  // namespace

void UIMinimap::Describe(engine::Fields& f) {
    f("panel", &UIMinimap::panel);
    f("forestEnergy", &UIMinimap::forestEnergy);
    f("roomRest", &UIMinimap::roomRest);
    f("forestMushroom", &UIMinimap::forestMushroom);
    f("forestTrees", &UIMinimap::forestTrees);
    f("forestHoney", &UIMinimap::forestHoney);
    f("nowIcon", &UIMinimap::nowIcon);
    f("buttonWidget", &UIMinimap::buttonWidget);
    f("forestEffect", &UIMinimap::forestEffect);
    f.Method("OnShowUI", &UIMinimap::OnShowUI);
    f.Method("OnCloseUI", &UIMinimap::OnCloseUI);
    f.Method("OnVisitHome", &UIMinimap::OnVisitHome);
    f.Method("OnVisitFarm", &UIMinimap::OnVisitFarm);
    f.Method("OnVisitWheatField", &UIMinimap::OnVisitWheatField);
    f.Method("OnVisitCrossRoad", &UIMinimap::OnVisitCrossRoad);
    f.Method("OnVisitMarket", &UIMinimap::OnVisitMarket);
    f.Method("OnVisitForest", &UIMinimap::OnVisitForest);
    f.Method("OnVisitForestEast", &UIMinimap::OnVisitForestEast);
    f.Method("OnVisitForestWest", &UIMinimap::OnVisitForestWest);
    f.Method("OnVisitWitchHut", &UIMinimap::OnVisitWitchHut);
    f.Method("OnVisitTreeForest", &UIMinimap::OnVisitTreeForest);
    f.Method("OnVisitStream", &UIMinimap::OnVisitStream);
    f.Method("OnVisitGarden", &UIMinimap::OnVisitGarden);
    f.Method("OnVisitForestCafe", &UIMinimap::OnVisitForestCafe);
    f.Method("OnVisitVillageEnter", &UIMinimap::OnVisitVillageEnter);
    f.Method("OnVisitVillageTown", &UIMinimap::OnVisitVillageTown);
    f.Method("OnVisitVillageMansion", &UIMinimap::OnVisitVillageMansion);
    f.Method("OnVisitVillageTown2", &UIMinimap::OnVisitVillageTown2);
    f.Method("OnVisitMinimap", &UIMinimap::OnVisitMinimap);
}

void UIMinimap::Awake() { instance = this; }

void UIMinimap::OnDestroy() {
    // Another map may have registered itself in Awake before this one is destroyed; clearing
    // without the test would drop that newer pointer.
    if (instance == this) instance = nullptr;
}

void UIMinimap::Start() { InitSlotInfo(); }

// Runs once from Start. Until then dicSlotInfo is empty, so GetButtonObject returns null and the
// refresh loops have nothing to visit.
void UIMinimap::InitSlotInfo() {
    engine::Object* buttons = panel ? panel->object()->Find("Buttons") : nullptr;
    if (!buttons) return;
    GameSaveData* save = GameSaveData::instance;
    for (engine::Object* b : buttons->children()) {
        const auto scene = engine::EnumFromName<SceneType>(b->name);
        // Children whose name is no SceneType are passed over and keep their active state. When
        // two children carry the same scene name, the first one stays registered.
        if (!scene || dicSlotInfo.count(*scene)) continue;
        dicSlotInfo[*scene] = engine::Ref<engine::Object>(b);
        // Without save data every registered button starts hidden; RefreshSlotInfo shows the
        // unlocked ones at a later opening.
        b->SetActive(save && save->IsUnlockMap(*scene));
    }
}

bool UIMinimap::IsShow() const { return panel && panel->object()->activeInHierarchy(); }

// Null means no button was registered for the scene, which is normal for interior scenes, so
// callers must test the result.
engine::Object* UIMinimap::GetButtonObject(SceneType scene) const {
    auto it = dicSlotInfo.find(scene);
    return it == dicSlotInfo.end() ? nullptr : it->second.get();
}

void UIMinimap::ForceShowMinimap(SceneType scene) {
    if (engine::Object* b = GetButtonObject(scene)) b->SetActive(true);
}

void UIMinimap::EnableClosebutton(bool show) {
    if (panel) screens::SetShown(panel->object(), "CloseButton", show);
}

void UIMinimap::OnShowUI() {
    const float now = screens::SceneNow();
    // An opening accepted at 10.0 s blocks opening and closing up to and including 10.75 s. The
    // test comes before any work, so a refused tap changes nothing.
    if (now <= buttonDelay + kDebounce) return;
    buttonDelay = now;
    RefreshSlotInfo();
    RefreshQuest();
    RefreshForestEnergy();
    // Follows RefreshQuest, whose marks decide whether a countdown may be shown.
    StartRefreshRestButton();
    RefreshQuestNowIcon();
    StartRoutine(UIUtility::IE_ShowPanel(true, panel.get(), true, 0, kShowFade));
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(0, kMenuHide, kMenuHideDelay, true);
    // Hidden until the routine's first refresh, a little over 0.1 s later, so that a rest time
    // left from the previous opening is not seen.
    if (roomRest) roomRest->SetActive(false);
    StartRoutine(IE_ShowButtons());
    if (GameLoader* loader = GameLoader::instance) {
        const SceneType current = loader->currentSceneType;
        // In the scene the player is in, its own button closes the map.
        if (engine::Object* own = GetButtonObject(current)) {
            engine::Object* bg = own->Find("bg");
            if (engine::UIButton* b = bg ? bg->GetComponent<engine::UIButton>() : nullptr) {
                engine::Ref<UIMinimap> self(this);
                // The handlers already on the button would travel to the scene the player is
                // standing in, so they are removed before the closing one is added. The new
                // handler keeps a checked handle to the map instead of a bare pointer.
                b->onClick.Clear();
                b->onClick.Add([self] {
                    if (self) self->OnCloseUI();
                });
            }
        }
        if (engine::Object* at = GetButtonObject(IconScene(current)); at && nowIcon) {
            nowIcon->SetPosition(at->position());
            // The button's world position is taken first and the shift is then applied in the
            // icon's local units, so the offset follows the scale of the icon's parent. Reversing
            // the two steps would lose the shift.
            nowIcon->localPosition += kNowIconShift;
            nowIcon->SetActive(true);
        }
    }
    // Taps on the world stay off while the map is open; OnCloseUI turns them back on, so both must
    // change together.
    screens::EnableWorldTaps(false);
    if (UIGameHUD::instance) UIGameHUD::instance->EnableForestEnergyEffect(false);
}

void UIMinimap::OnCloseUI() {
    const float now = screens::SceneNow();
    if (now <= buttonDelay + kDebounce) return;
    buttonDelay = now;
    StartRoutine(UIUtility::IE_ShowPanel(false, panel.get(), true, 0, kCloseFade));
    // Stops the endless countdown loop; the next opening starts a fresh one.
    StopRoutine(coTimeButton);
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(1, kMenuReturn, 0, true);
    GameSaveData* save = GameSaveData::instance;
    // Same Garden condition as in IE_ShowButtons, where the effect is started.
    if (save && save->IsUnlockMap(S::Garden) && forestEffect) forestEffect->Stop();
    screens::EnableWorldTaps(true);
    if (UIGameHUD::instance) UIGameHUD::instance->EnableForestEnergyEffect(true);
    if (StoryTrigger_Base::instance) StoryTrigger_Base::instance->OnCloseMinimap();
}

// Only switches buttons on. One revealed by ForceShowMinimap therefore stays visible here even
// though the map record lacks its scene.
void UIMinimap::RefreshSlotInfo() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    for (auto& [scene, button] : dicSlotInfo)
        if (button && save->IsUnlockMap(scene)) button->SetActive(true);
}

void UIMinimap::RefreshQuest() {
    for (auto& [scene, button] : dicSlotInfo) {
        engine::Object* b = button.get();
        if (!b) continue;
        // A quest in progress takes precedence: the hand-in and offer marks are looked at only
        // when it has left no mark on this scene.
        if (!RefreshPlayingQuestMark(scene, b)) RefreshNpcMark(scene, b);
    }
}

bool UIMinimap::RefreshPlayingQuestMark(SceneType scene, engine::Object* button) {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !TableData::instance) return false;
    const std::string& name = engine::EnumName(scene);
    for (const QuestInfo& info : save->QuestData.listQuestInfo) {
        // The first matching quest in the save's list wins. A quest with no table row, no usable
        // "scene;sprite" value or another scene is skipped.
        const QuestRow* row = TableData::instance->GetQuestFromID(info.QuestID);
        std::string markScene, icon;
        if (!row || !SplitMark(row->MapIcon, markScene, icon) || markScene != name) continue;
        // A value of 0 or less means no prerequisite; otherwise the mark waits until that quest is
        // cleared.
        if (row->NeedQuest_MapIcon > 0 && !save->IsClearQuest(row->NeedQuest_MapIcon)) continue;
        ShowMark(button, icon);
        return true;
    }
    return false;
}

void UIMinimap::RefreshNpcMark(SceneType scene, engine::Object* button) {
    if (!TableData::instance || !QuestTrigger::instance || !GameSaveData::instance) return;
    // Clears the mark of an earlier opening, which would otherwise remain after its quest moved
    // on. The passes below show it again if something still applies.
    screens::SetShown(button, "Npc", false);
    const std::string& name = engine::EnumName(scene);
    std::string markScene, icon;
    bool handIn = false;
    // Quests ready to hand in come before new offers. There is no break, so with several matches
    // for one scene the icon of the last one stays.
    for (const QuestRow* row : QuestTrigger::instance->GetClearQuest()) {
        if (!row || !SplitMark(row->ClearIcon, markScene, icon) || markScene != name) continue;
        ShowMark(button, icon);
        handIn = true;
    }
    if (handIn) return;
    // Reached only when nothing can be handed in here. As above, the last matching offer decides
    // the icon.
    for (const NpcQuestRow* row : TableData::instance->GetAvailableNpcQuestData()) {
        if (!row || !SplitMark(row->MapIcon, markScene, icon) || markScene != name) continue;
        ShowMark(button, icon);
    }
}

void UIMinimap::RefreshForestEnergy() {
    GameSaveData* save = GameSaveData::instance;
    if (!save || !forestEnergy) return;
    // At the last level there is no further progress to show, so the percent is hidden rather than
    // set.
    if (save->GetForestLevel() == kLastForestLevel) {
        forestEnergy->SetActive(false);
        return;
    }
    // Rounded down, so a ratio of 0.999 shows 99% and 100% appears only once the ratio reaches 1.
    const int percent = static_cast<int>(std::floor(save->GetForestExpRatio() * 100));
    screens::SetText(forestEnergy.get(), "label", engine::Format("{0}%", percent));
}

void UIMinimap::RefreshQuestNowIcon() {
    GameSaveData* save = GameSaveData::instance;
    engine::Object* icon = nowIcon.get();
    if (!save || !icon) return;
    // Hides the voza and vezez portraits before showing the given pair. When neither condition
    // below holds, the portraits are left as they are.
    auto swap = [&](const char* a, const char* b) {
        screens::SetShown(icon, "tween/voza", false);
        screens::SetShown(icon, "tween/vezez", false);
        screens::SetShown(icon, a, true);
        screens::SetShown(icon, b, true);
    };
    if (save->IsClearQuest(119) && !save->IsClearQuest(120)) swap("tween/daisy", "tween/franky");
    if (save->IsPlayingQuest(150) && save->IsClearSpecialEvent(SpecialEventType::Quest150_CrossRoad) &&
        !save->IsClearQuest(150))
        swap("tween/fuchsia", "tween/daisy2");
}

void UIMinimap::StartRefreshRestButton() {
    // A reopening must not leave the earlier countdown running beside the new one.
    StopRoutine(coTimeButton);
    coTimeButton = StartRoutine(IE_UpdateTimeButton());
}

engine::Routine UIMinimap::IE_UpdateTimeButton() {
    float sum = 0;
    while (true) {
        sum += engine::Time::deltaTime();
        // Frame times are added up, so the refresh runs on the first frame past 0.1 s whatever the
        // frame rate. The sum restarts at 0 and drops the excess, which is harmless because the
        // texts are computed from saved stamps, not from this counter.
        if (sum > kRefreshEvery) {
            RefreshRestLeftTime();
            if (GameSaveData* save = GameSaveData::instance) {
                // The number is the quest that must be playing or cleared before that indicator
                // appears.
                RefreshGatherLeftTime(forestMushroom.get(), S::ForestMushroom, 9, save->GetLastMushroomTime());
                RefreshGatherLeftTime(forestTrees.get(), S::ForestTrees, 13, save->GetLastWoodTime());
                RefreshGatherLeftTime(forestHoney.get(), S::ForestHoney, 26, save->GetLastHoneyTime());
            }
            sum = 0;
        }
        co_await engine::NextFrame();
    }
}

void UIMinimap::RefreshRestLeftTime() {
    GameSaveData* save = GameSaveData::instance;
    engine::Object* button = GetButtonObject(S::ForestCafe);
    engine::Object* mark = button ? button->Find("Npc") : nullptr;
    if (!save || !roomRest || !mark) return;
    // The quest mark and the countdown share the button, and the mark wins. This is tested on each
    // refresh, so the countdown returns once the mark is gone.
    if (mark->activeInHierarchy()) {
        SetActiveIfChanged(roomRest.get(), false);
        return;
    }
    const double since = SecondsSince(save->GetLastRestTime());
    // Exactly 600 s still counts as cooling; just after that the whole indicator is hidden.
    const bool cooling = since <= kCooldown;
    SetActiveIfChanged(roomRest.get(), cooling);
    if (cooling) screens::SetText(roomRest.get(), "label", Countdown(since));
}

void UIMinimap::RefreshGatherLeftTime(engine::Object* indicator, SceneType markScene, int quest, int64_t stamp) {
    GameSaveData* save = GameSaveData::instance;
    engine::Object* button = GetButtonObject(markScene);
    engine::Object* mark = button ? button->Find("Npc") : nullptr;
    if (!save || !indicator || !mark) return;
    if (mark->activeInHierarchy()) {
        SetActiveIfChanged(indicator, false);
        return;
    }
    // Before its quest has been started the indicator is left untouched, neither shown nor hidden.
    if (!save->IsPlayingOrClearQuest(quest)) return;
    SetActiveIfChanged(indicator, true);
    const double since = SecondsSince(stamp);
    const bool cooling = since <= kCooldown;
    // Unlike the rest countdown, only the label goes away when the time is up; the indicator
    // itself stays visible.
    SetActiveIfChanged(indicator->Find("label"), cooling);
    if (cooling) screens::SetText(indicator, "label", Countdown(since));
}

engine::Routine UIMinimap::IE_ShowButtons() {
    // Kept transparent through the 0.15 s wait, so the buttons fade in after the panel has begun
    // to appear.
    if (buttonWidget) buttonWidget->SetAlpha(0);
    co_await engine::Wait(kButtonsDelay);
    if (buttonWidget) StartRoutine(UIUtility::IE_ShowWidget(true, buttonWidget.get(), false, 0, kButtonsFade));
    GameSaveData* save = GameSaveData::instance;
    if (save && save->IsUnlockMap(S::Garden) && forestEffect) forestEffect->Play();
}

// Tests and takes the stamp in one step, so call it once per press: a second call for the same
// press would be refused. After a travel at 12.0 s, presses up to and including 13.0 s are
// dropped.
bool UIMinimap::CheckSceneChangeDelay() {
    const float now = screens::SceneNow();
    if (now <= sceneChangeDelay + kTravelDebounce) return false;
    sceneChangeDelay = now;
    return true;
}

void UIMinimap::Travel(SceneType target, const char* sound) {
    if (!CheckSceneChangeDelay()) return;
    // Played after the debounce test, so a refused press is silent.
    KM_EffectSound::PlaySound(sound, 0);
    if (GameLoader::instance) GameLoader::instance->ChangeScene(target, kTravelFade, false);
}

void UIMinimap::OnVisitMinimap() {
    if (!CheckSceneChangeDelay()) return;
    KM_EffectSound::PlaySound("Bushes", 0);
    engine::UIButton* pressed = engine::UIButton::current;
    // The pressed button is a child of the scene button, so the scene name is read from its
    // parent. This needs the same naming as InitSlotInfo: the object is called exactly like the
    // SceneType value.
    engine::Object* sceneButton = pressed ? pressed->object()->parent() : nullptr;
    const auto target = sceneButton ? engine::EnumFromName<SceneType>(sceneButton->name) : std::nullopt;
    // A press that names no scene ends here, after the stamp was taken and the sound played.
    if (!target) return;
    if (GameLoader::instance) GameLoader::instance->ChangeScene(*target, kTravelFade, false);
    if (*target == S::ForestMushroom) KM_EffectSound::PlaySound("Bushes", 0);
}
