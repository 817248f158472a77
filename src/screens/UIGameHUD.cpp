#include "screens/UIGameHUD.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/GameLimits.h"
#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/TableData.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIEnergyGainEffect.h"
#include "screens/UIQuest.h"
#include "screens/UITweenTrigger.h"
#include "screens/UIUtility.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(UIGameHUD);

UIGameHUD* UIGameHUD::instance = nullptr;
float UIGameHUD::s_fTempFadeScreenTime = 0.6f;
float UIGameHUD::s_fTempFadeScreenDelay = 0.0f;

namespace {

constexpr float kDefaultFadeTime = 0.6f;
constexpr float kTitleFadeTime = 1.0f;
constexpr float kTitleFadeDelay = 0.1f;
constexpr float kHungerAnimTime = 1.0f;  // seconds
constexpr int kMaxHunger = 200;
constexpr int kGoodHunger = 70;   // 70..160 is "good"
constexpr int kBestHunger = 160;  // above it "best"
constexpr float kQuestBoxHideDelay = 1.0f;
constexpr float kQuestBoxHideTime = 0.5f;
constexpr float kTopBarsHideTime = 1.5f;

void SetChildActive(engine::Object* parent, std::string_view name, bool active) {
    if (engine::Object* child = parent ? parent->Find(name) : nullptr) child->SetActive(active);
}

}  // namespace

void UIGameHUD::Describe(engine::Fields& f) {
    f("panel", &UIGameHUD::panel);
    f("status", &UIGameHUD::status);
    f("title", &UIGameHUD::title);
    f("forestEnergy", &UIGameHUD::forestEnergy);
    f("silverCoin", &UIGameHUD::silverCoin);
    f("wood", &UIGameHUD::wood);
    f("forestEnergyEffect", &UIGameHUD::forestEnergyEffect);
    f("foodEnterIcon", &UIGameHUD::foodEnterIcon);
    f("sceneNameObject", &UIGameHUD::sceneNameObject);
    f("ending", &UIGameHUD::ending);
    f("intro", &UIGameHUD::intro);
    f("soundSprite", &UIGameHUD::soundSprite);
    f("soundOptionSprite", &UIGameHUD::soundOptionSprite);
    f("cheatLabel", &UIGameHUD::cheatLabel);
    f("cheatOutput", &UIGameHUD::cheatOutput);
    f.Method("OnShowQuestPopUp", &UIGameHUD::OnShowQuestPopUp);
    // The ways out, the option corner and the console.
    f.Method("OnConfirmExitGame", &UIGameHUD::OnConfirmExitGame);
    f.Method("OnConfirmTitle", &UIGameHUD::OnConfirmTitle);
    f.Method("OnShowExitGame", &UIGameHUD::OnShowExitGame);
    f.Method("OnShowReturnTitle", &UIGameHUD::OnShowReturnTitle);
    f.Method("OnTitleGameStart", &UIGameHUD::OnTitleGameStart);
    f.Method("OnRestartGame", &UIGameHUD::OnRestartGame);
    f.Method("OnShowEnding", &UIGameHUD::OnShowEnding);
    f.Method("OnEndingReturnTitle", &UIGameHUD::OnEndingReturnTitle);
    f.Method("OpenAppRating", &UIGameHUD::OpenAppRating);
    f.Method("OnShowTermOfService", &UIGameHUD::OnShowTermOfService);
    f.Method("OnToggleOption", &UIGameHUD::OnToggleOption);
    f.Method("OnToggleSound", &UIGameHUD::OnToggleSound);
    f.Method("OnGameOption", &UIGameHUD::OnGameOption);
    f.Method("OnShowGameTip", &UIGameHUD::OnShowGameTip);
    f.Method("OnShowForestInfo", &UIGameHUD::OnShowForestInfo);
    f.Method("OnShowStatusInfo", &UIGameHUD::OnShowStatusInfo);
    f.Method("OnShowAchievements", &UIGameHUD::OnShowAchievements);
    f.Method("OnShowHelpButton", &UIGameHUD::OnShowHelpButton);
    f.Method("OnSumitCheat", &UIGameHUD::OnSumitCheat);
}

void UIGameHUD::Awake() {
    instance = this;
    fadeSprite = engine::Ref<engine::UISprite>(engine::FindComponent<engine::UISprite>(panel.get(), "FadeScreen/Black"));
    fadeSpriteWhite = engine::Ref<engine::UISprite>(engine::FindComponent<engine::UISprite>(panel.get(), "FadeScreen/White"));
    listMenu.clear();
    listPrevCo.clear();
}

void UIGameHUD::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool UIGameHUD::IsTitle() const {
    return GameLoader::instance && GameLoader::instance->currentSceneType == SceneType::Title;
}

void UIGameHUD::Start() {
    GameLoader* loader = GameLoader::instance;
    // Everything the start sequence shows lies under the panel; a HUD built
    // without it (a stand-in) must not use up the next scene's fade settings.
    if (!loader || !panel) return;
    const bool bTitle = IsTitle();
    if (status) status->SetActive(!bTitle);
    if (title) title->SetActive(bTitle);

    RefreshMenuButtonAll();
    RefreshSideButtonAll();

    RefreshForestEnergy();
    RefreshSilverCoin();
    RefreshWood();
    RefreshQuest(false);
    RefreshQuestStatusGauge();
    OnUpdateUserCondition();

    OnInitSound();

    StartRoutine(IE_UpdateRestButton());

    if (loader->FadeOut) {
        if (bTitle) {
            if (fadeSprite) fadeSprite->SetAlpha(1.0f);
            OnFadeScreen(0.0f, kTitleFadeTime, kTitleFadeDelay);
        } else {
            if (GameLoader::s_bUseWhiteFade) {
                if (fadeSpriteWhite) fadeSpriteWhite->SetAlpha(1.0f);
                OnFadeScreenWhite(0.0f, s_fTempFadeScreenTime, s_fTempFadeScreenDelay);
            } else {
                if (fadeSprite) fadeSprite->SetAlpha(1.0f);
                OnFadeScreen(0.0f, s_fTempFadeScreenTime, s_fTempFadeScreenDelay);
            }
            // The one-shot time and the white flag are used up only by a scene that fades in.
            s_fTempFadeScreenTime = kDefaultFadeTime;
            s_fTempFadeScreenDelay = 0.0f;
            GameLoader::s_bUseWhiteFade = false;
        }
    }
    SetChildActive(panel.get(), "Cheat", false);
}

// ---------------------------------------------------------------- fades

engine::Routine UIGameHUD::IE_Alpha(engine::Ref<engine::UISprite> sprite, float time, float targetAlpha, float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    if (!sprite) co_return;
    const float start = sprite->alpha();
    float elapsed = 0;
    while (elapsed < time && sprite) {
        elapsed = std::min(elapsed + engine::Time::deltaTime(), time);
        sprite->SetAlpha(engine::Clamp01(start + (targetAlpha - start) * (elapsed / time)));
        co_await engine::NextFrame();
    }
}

void UIGameHUD::OnFadeScreen(float alpha, float time, float delay) {
    curFadeCo = StartRoutine(IE_Alpha(fadeSprite, time, alpha, delay));
}

void UIGameHUD::OnFadeScreenWhite(float alpha, float time, float delay) {
    curFadeCoWhite = StartRoutine(IE_Alpha(fadeSpriteWhite, time, alpha, delay));
}

void UIGameHUD::ChangeSceneFadeTime(float time, float delay) {
    s_fTempFadeScreenTime = time;
    s_fTempFadeScreenDelay = delay;
}

void UIGameHUD::MenuButtonAlpha(float alpha, float time, float delay, bool) {
    for (engine::RoutineHandle& co : listPrevCo) StopRoutine(co);
    listPrevCo.clear();
    auto* menu = engine::FindComponent<engine::UIWidget>(panel.get(), "Menu");
    auto* side = engine::FindComponent<engine::UIWidget>(panel.get(), "SideMenu");
    if (time <= 0) {
        // An instant change only ever hides the menus.
        if (menu) menu->SetAlpha(0.0f);
        if (side) side->SetAlpha(0.0f);
        return;
    }
    if (menu) listPrevCo.push_back(StartRoutine(UIUtility::IE_WidgetAlpha(menu, alpha, time, delay)));
    if (side) listPrevCo.push_back(StartRoutine(UIUtility::IE_WidgetAlpha(side, alpha, time, delay)));
}

// ---------------------------------------------------------------- counters

void UIGameHUD::RefreshCounter(engine::Object* counter, int amount) {
    if (!counter) return;
    if (IsTitle()) {
        counter->SetActive(false);
        return;
    }
    if (auto* label = engine::FindComponent<engine::UILabel>(counter, "count")) label->text = std::to_string(amount);
}

void UIGameHUD::RefreshForestEnergy() {
    if (!GameSaveData::instance || !GameLoader::instance) return;
    RefreshCounter(forestEnergy.get(), GameSaveData::instance->UserData.forestEnergy - processingEnergy);
}

void UIGameHUD::RefreshSilverCoin() {
    if (!GameSaveData::instance || !GameLoader::instance) return;
    RefreshCounter(silverCoin.get(), GameSaveData::instance->UserData.silverCoin - processingCoin);
}

void UIGameHUD::RefreshWood() {
    if (!GameSaveData::instance || !GameLoader::instance) return;
    RefreshCounter(wood.get(), GameSaveData::instance->UserData.wood - proceesingWood);
}

// ---------------------------------------------------------------- hunger and status bar

void UIGameHUD::ShowCondition(int value) {
    engine::Object* bar = status.get();
    SetChildActive(bar, "best", value > kBestHunger);
    SetChildActive(bar, "good", value >= kGoodHunger && value <= kBestHunger);
    SetChildActive(bar, "bad", value < kGoodHunger);
    if (auto* gauge = engine::FindComponent<engine::UISprite>(bar, "gauge"))
        gauge->SetFillAmount(static_cast<float>(value) / kMaxHunger);
}

void UIGameHUD::OnUpdateUserCondition() {
    if (!GameSaveData::instance) return;
    ShowCondition(GameSaveData::instance->UserData.hunger);
}

void UIGameHUD::AnimationUserCondition(int target) {
    if (prevConditionCo) StopRoutine(prevConditionCo);
    prevConditionCo = StartRoutine(IE_UpdateHungry(target));
}

engine::Routine UIGameHUD::IE_UpdateHungry(int target) {
    if (!GameSaveData::instance) co_return;
    const int start = GameSaveData::instance->UserData.hunger;
    float t = 0;
    while (t < kHungerAnimTime) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        const float k = std::min(t / kHungerAnimTime, 1.0f);
        ShowCondition(static_cast<int>(start + (target - start) * k));  // truncated toward zero
    }
}

void UIGameHUD::RefreshQuestStatusGauge() {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    auto skin = [this](const char* sprite) {
        if (auto* icon = engine::FindComponent<engine::UISprite>(status.get(), "icon")) icon->spriteName = sprite;
        if (auto* gauge = engine::FindComponent<engine::UISprite>(status.get(), "gauge")) gauge->spriteName = sprite;
    };
    if (save->IsClearQuest(119) && !save->IsClearQuest(120)) skin("daisy");
    if (save->IsPlayingQuest(150) && !save->IsClearQuest(150)) {
        if (save->IsClearSpecialEvent(SpecialEventType::Festival_Dinner_End)) skin("daisy");
        else if (save->IsClearSpecialEvent(SpecialEventType::Quest150_CrossRoad)) skin("fuchsia");
    }
}

// ---------------------------------------------------------------- quest box

void UIGameHUD::RefreshQuest(bool animate) {
    GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    engine::Object* box = status ? status->Find("Quest") : nullptr;
    const int focus = save->QuestData.FocusQuestID;
    if (focus <= 0) {
        if (!box) return;
        if (animate) StartRoutine(UIUtility::IE_ShowWidget(false, box->GetComponent<engine::UIWidget>(), true,
                                                           kQuestBoxHideDelay, kQuestBoxHideTime));
        else box->SetActive(false);
        return;
    }
    const QuestRow* row = TableData::instance ? TableData::instance->GetQuestFromID(focus) : nullptr;
    if (!row || !box) return;
    UIUtility::ApplyIconAndAtlas(engine::FindComponent<engine::UISprite>(box, "icon"), row->Icon);
    if (auto* label = engine::FindComponent<engine::UILabel>(box, "label"))
        label->text = TableData::GetText(row->ProgressName > 0 ? row->ProgressName : row->Name) +
                      UIQuest::ProgressString(row);
    box->SetActive(true);
    if (animate)
        if (auto* trigger = box->GetComponent<UITweenTrigger>()) trigger->RewindTweenAll();
}

void UIGameHUD::OnShowQuestPopUp() {
    if (!GameSaveData::instance || !UIQuest::instance) return;
    if (GameSaveData::instance->QuestData.FocusQuestID <= 0) return;
    UIQuest::instance->OnShowQuestView();
}

// ---------------------------------------------------------------- forest energy

void UIGameHUD::OnIncreaseForestEnergy(engine::Object* source, int amount, bool fromWorld) {
    if (GameSaveData* save = GameSaveData::instance) {
        amount = std::min(amount, GameLimits::MaxForestEnergy - save->GetForestEnergy());
        save->OnAddForestEnergy(amount);
    }
    engine::Object* templ = forestEnergyEffect.get();
    if (!templ) return;
    engine::Object* clone = engine::Prefabs::Clone(templ, templ->parent());
    if (!clone) return;
    clone->localPosition = {0, 0, 0};
    clone->localScale = {1, 1, 1};
    auto* effect = clone->GetComponent<UIEnergyGainEffect>();
    if (!effect) return;
    if (source) {
        if (!fromWorld) {
            clone->SetPosition(source->position());
        } else if (engine::Camera* world = engine::Camera::main()) {
            if (engine::UICamera* ui = engine::UICamera::ForObject(clone)) {
                const engine::Vec3 screen = world->WorldToScreenPoint(source->position());
                const engine::Vec3 at = ui->ScreenToWorld({screen.x, screen.y});
                clone->SetPosition({at.x, at.y, templ->position().z});
            }
        }
    }
    clone->SetActive(true);  // the template rests inactive
    effect->StartMove(amount);
    processingEnergy += amount;
}

void UIGameHUD::AddRandomCharacterForestEnergy(int amount) {
    static constexpr CharacterType kCarriers[] = {CharacterType::Vezez, CharacterType::Voza};
    const CharacterType type = kCarriers[engine::Random::Range(0, 2)];
    if (!GameLoader::instance) return;
    Actor_Base* actor = GameLoader::instance->GetActorByType(type);
    if (!actor || !instance) return;
    instance->OnIncreaseForestEnergy(actor->object(), amount, true);
}

void UIGameHUD::OnForestEnergyArrived(int amount) {
    processingEnergy -= amount;
    RefreshForestEnergy();
}

void UIGameHUD::EnableForestEnergyEffect(bool show) {
    if (forestEnergy) forestEnergy->SetActive(show);
}

// ---------------------------------------------------------------- other

void UIGameHUD::OnAddFoodInventory(const ItemRow* food) {
    if (!food) return;
    engine::Object* templ = foodEnterIcon.get();
    if (!templ) return;
    engine::Object* clone = engine::Prefabs::Clone(templ, templ->parent());
    if (!clone) return;
    clone->localScale = {1, 1, 1};
    clone->SetPosition(templ->position());
    if (auto* sprite = clone->GetComponent<engine::UISprite>()) sprite->spriteName = food->Prefab;
    clone->SetActive(true);
}

int UIGameHUD::SceneNameText(SceneType scene) {
    switch (scene) {
        case SceneType::Home: return 13;
        case SceneType::Room: return 14;
        case SceneType::Farm: return 15;
        case SceneType::WheatField: return 16;
        case SceneType::CrossRoad: return 17;
        case SceneType::EastWay: return 18;
        case SceneType::ForestRaccoon: return 19;
        case SceneType::Forest: return 20;
        case SceneType::Stream: return 21;
        case SceneType::Garden: return 22;
        case SceneType::ForestEast: return 26;
        case SceneType::ForestWest: return 27;
        default: return 0;
    }
}

void UIGameHUD::OnEnterScene(SceneType scene) {
    const int text = SceneNameText(scene);
    if (text <= 0 || !sceneNameObject) return;
    sceneNameObject->SetActive(true);
    if (auto* label = engine::FindComponent<engine::UILabel>(sceneNameObject.get(), "label")) label->text = TableData::GetText(text);
}

void UIGameHUD::EnableMenuButton(bool show, float time) {
    auto* menu = engine::FindComponent<engine::UIWidget>(panel.get(), "Menu");
    if (!menu) return;
    StartRoutine(UIUtility::IE_ShowWidget(show, menu, false, 0, time));
    SetChildActive(menu->object(), "lockBG", !show);
}

void UIGameHUD::EnableSideMenuButton(bool show, float time) {
    if (auto* side = engine::FindComponent<engine::UIWidget>(panel.get(), "SideMenu"))
        StartRoutine(UIUtility::IE_ShowWidget(show, side, false, 0, time));
}

void UIGameHUD::HideTopBars() {
    for (engine::Object* bar : {status.get(), silverCoin.get(), wood.get(), forestEnergy.get()})
        if (bar) StartRoutine(UIUtility::IE_ShowWidget(false, bar->GetComponent<engine::UIWidget>(), false, 0, kTopBarsHideTime));
    if (forestEnergy)
        if (auto* sparkles = forestEnergy->GetComponentInChildren<engine::ParticleSystem>(true)) sparkles->Stop();
}

void UIGameHUD::ChangeStatusIconPosition(engine::Vec3 offset) {
    if (status) status->localPosition += offset;
}
