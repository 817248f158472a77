/*
 * Brings a scene up and takes the player on to the next one. Awake runs the boot in a fixed order:
 * manager, system objects, display, light and weather, actors, and last the notice that the scene
 * is ready. ChangeScene starts a routine that fades, saves and loads, after which the new scene's
 * own loader boots in turn. KM_GameManager and GameSaveData supply what has to carry over between
 * scenes, and a step whose singleton is absent is skipped. Actors, cameras and the light sit
 * behind references that are tested before use, because they can vanish during a wait.
 */
#include "core/GameLoader.h"

#include <filesystem>

#include "core/GameSaveData.h"
#include "core/KM_GameManager.h"
#include "core/QuestTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/store/Content.h"
#include "engine/scene/Engine.h"
#include "engine/render/Light.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Random.h"
#include "engine/base/Screen.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "screens/UIGameHUD.h"
#include "story/UICharacter.h"
#include "world/Actor_Base.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(GameLoader);

GameLoader* GameLoader::instance = nullptr;
// Static, so the choice of fade colour does not end with the loader of one scene.
bool GameLoader::s_bUseWhiteFade = false;

namespace {

constexpr const char* kGameManagerTemplate = "Prefabs/System/KM_GameManager";
constexpr const char* kRainTemplate = "Prefabs/Effect/Effect_Rain";
constexpr const char* kHeavyRainTemplate = "Prefabs/Effect/Effect_HeavyRain";
constexpr float kAspect16x9 = 1.7777778f;
constexpr engine::Color kRainLight{0.85f, 0.95f, 0.95f, 1.0f};
constexpr engine::Color kHeavyRainLight{0.25f, 0.25f, 0.65f, 1.0f};

// Whether a template file is there, without the log line a failed load gives:
// a scene may lack some system objects and goes on quietly without them.
bool TemplateAvailable(std::string_view resourcePath) {
    if (!engine::Content::IsSafeRelativePath(resourcePath)) return false;
    auto path = engine::Content::Resolve("resources/" + std::string(resourcePath) + ".json");
    // The error_code overload turns a file system error into "not there" instead of an exception
    // during boot.
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kLightName = "Directional light";
constexpr float kBootBlendSeconds = 0.5f;
constexpr float kBlendSeconds = 2.0f;

// The user-interface kit's camera under its root.
engine::Camera* UICameraOf(engine::Object* root) { return root->GetComponentInChildren<engine::Camera>(true); }

// The character's state machine sits on the actor's own object; one without keeps its looks.
void SwapAnimationController(Actor_Base* actor, const char* controller) {
    if (engine::Animator* animator = actor->object()->GetComponent<engine::Animator>()) animator->SetController(controller);
}

}  // namespace

// ---------------------------------------------------------------- boot

void GameLoader::Awake() {
    // The order of these calls matters. The instance is set first so that objects created below
    // can find the loader. The manager has to exist before the weather and the enter order are
    // looked up, the scene type before the weather is judged, and the actor list before
    // OnSceneLoadComplete hands out the enter order.
    instance = this;
    InitSingleTon();
    InitChildSystem();
    InitDefault();
    InitScene();
    InitSceneActor();
    OnSceneLoadComplete();
}

void GameLoader::OnDestroy() {
    listSceneActor.clear();
    // A newer scene's loader may already be the instance; it keeps it.
    if (instance == this) instance = nullptr;
}

void GameLoader::InitSingleTon() {
    // The search by type also catches a manager that is present but has not set its instance yet;
    // creating a second one beside it would split the state that scenes share.
    if (KM_GameManager::instance || engine::Engine::Get().FindObjectOfType<KM_GameManager>()) return;
    if (!TemplateAvailable(kGameManagerTemplate)) return;
    engine::Object* o = engine::Instantiate(kGameManagerTemplate);
    if (!o) return;
    if (KM_GameManager* manager = o->GetComponent<KM_GameManager>()) manager->Initialize();
    o->name = "KM_GameManager";
}

// Returns null both when the template file is missing and when it cannot be instantiated. Callers
// have to test the result before using it.
engine::Object* GameLoader::CreateSystemObject(const char* resourcePath, const char* name) {
    if (!TemplateAvailable(resourcePath)) return nullptr;
    engine::Object* o = engine::Instantiate(resourcePath, object());
    if (o) o->name = name;
    return o;
}

void GameLoader::InitChildSystem() {
    if (engine::Object* root = CreateSystemObject("Prefabs/UI/UI Root", "UI Root"))
        SetCameraAspectRatio(UICameraOf(root));
    if (engine::Object* o = CreateSystemObject("Prefabs/System/InputReceiver", "Input Receiver"))
        if (InputReceiver* receiver = o->GetComponent<InputReceiver>()) receiver->Initialize();
    CreateSystemObject("Prefabs/System/QuestTrigger", "Quest Trigger");
    CreateSystemObject("Prefabs/System/CurveList", "CurveList");
}

void GameLoader::InitDefault() {
    // Seeds from the low 32 bits of the clock, the part that differs between two starts close
    // together; the high bits would hardly change.
    engine::Random::InitState(static_cast<uint32_t>(static_cast<uint64_t>(engine::Clock::NowTicks()) & 0xffffffffu));
    engine::Engine& e = engine::Engine::Get();
    e.targetFrameRate = TargetFrameRate;
    e.sleepTimeout = -1;  // never sleeps
    StartRoutine(IE_ChangeResolution());
}

// The light comes first, because its untouched colour has to be recorded before any weather tints
// it. The final refresh is needed even if the weather is the same as in the last scene:
// ChangeWeather refreshes only when the manager returns true, yet this scene still needs its own
// rain effect and light.
void GameLoader::InitScene() {
    currentSceneType = engine::EnumFromName<SceneType>(engine::Engine::Get().SceneName()).value_or(SceneType::None);
    InitLight();
    InitWeather();
    RefreshWeather(true);
}

// An actor hidden by the save stays in the list. GetActorByType can still find it, and
// StartActionOrder passes over it while it is inactive.
void GameLoader::InitSceneActor() {
    for (Actor_Base* actor : engine::Engine::Get().FindObjectsOfType<Actor_Base>()) listSceneActor.emplace_back(actor);
    if (GameSaveData* save = GameSaveData::instance) {
        for (const engine::Ref<Actor_Base>& ref : listSceneActor)
            if (Actor_Base* actor = ref.get()) actor->object()->SetActive(save->IsShowActor(actor->characterType));
    }
    PreChangeQuestCharacter();
}

void GameLoader::PreChangeQuestCharacter() {
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    auto swap = [this](CharacterType type, const char* controller, engine::Vec3 shadow) {
        Actor_Base* actor = GetActorByType(type);
        if (!actor) return;
        SwapAnimationController(actor, controller);
        // The shadow's offset belongs to the borrowed figure, so it moves along with the
        // controller: -0.78 for the raccoon, -1.52 for Daisy. An actor without a "Shadow" child
        // just changes its looks.
        if (engine::Object* s = actor->object()->Find("Shadow")) s->localPosition = shadow;
    };
    // Holds only between two quests: 119 cleared and 120 not yet. Nothing here undoes the swap; a
    // scene booted after quest 120 is cleared simply no longer applies it.
    if (save->IsClearQuest(119) && !save->IsClearQuest(120)) {
        swap(CharacterType::Vezez, "Textures/Sprite/Raccoon/Sprite_Raccoon_Ani", {0, -0.78f, 0.1f});
        swap(CharacterType::Voza, "Textures/Sprite/Daisy/Sprite_Daisy_Ani", {0, -1.52f, 0.1f});
    }
    // Starts in the middle of quest 150, once its CrossRoad event flag is set, and ends when the
    // quest is cleared. Standing second, this pair of looks wins should both conditions hold.
    if (save->IsPlayingQuest(150) && save->IsClearSpecialEvent(SpecialEventType::Quest150_CrossRoad) &&
        !save->IsClearQuest(150)) {
        swap(CharacterType::Vezez, "Textures/Sprite/Daisy/Sprite_Daisy_Ani", {0, -1.5f, 0.1f});
        swap(CharacterType::Voza, "Textures/Sprite/Fuchsia/Sprite_Fuchsia_Ani", {0, -1.4f, 0.1f});
    }
}

// The actors get their enter order before the music, HUD, quest trigger and map unlock hear of the
// scene. Each listener is optional and gets the same scene type.
void GameLoader::OnSceneLoadComplete() {
    OnEnterScene();
    if (KM_GameManager::instance) KM_GameManager::instance->PlaySceneBGM(currentSceneType);
    if (UIGameHUD::instance) UIGameHUD::instance->OnEnterScene(currentSceneType);
    if (QuestTrigger::instance) QuestTrigger::instance->OnChangeScene(currentSceneType);
    if (GameSaveData::instance) GameSaveData::instance->UnlockMap(currentSceneType);
}

// The order depends on where the player came from, which the manager remembers because the
// previous loader is gone. Without a manager no enter order is given.
void GameLoader::OnEnterScene() {
    const KM_GameManager* manager = KM_GameManager::instance;
    if (!manager) return;
    const std::string order = GetEnterSceneOrder(currentSceneType, manager->prevSceneType);
    if (!order.empty()) StartActionOrder(order);
}

// Chooses the entrance by the pair of new and previous scene. Each case tests its special origins
// first and ends in a fallback for the rest, so a new connection between scenes needs its origin
// added here if the fallback is the wrong side.
std::string GameLoader::GetEnterSceneOrder(SceneType scene, SceneType previous) {
    using S = SceneType;
    const int p = static_cast<int>(previous);
    auto is = [previous](std::initializer_list<S> list) {
        for (S s : list)
            if (s == previous) return true;
        return false;
    };
    // VillageEnter..VillageGranmaHome and VillageTown..VillageGranmaHome.
    const bool fromVillage = p >= static_cast<int>(S::VillageEnter) && p <= static_cast<int>(S::VillageGranmaHome);
    // Both ranges compare enum values, so they rely on the village scenes staying contiguous: 38
    // to 45 for the village, 39 to 45 for the town. Coming from VillageStore (43) into EastWay
    // gives "Order_EnterRight"; coming from CrossRoad (15) gives "Order_EnterLeft".
    const bool fromTown = p >= static_cast<int>(S::VillageTown) && p <= static_cast<int>(S::VillageGranmaHome);

    switch (scene) {
        case S::Title: return "Order_Title";
        case S::Home:
            if (previous == S::Room) return "Order_Out";
            // None is listed for the case where no previous scene is known; without it such a
            // start would fall through to the right-hand entrance.
            if (is({S::None, S::Title, S::Farm, S::FarmPotato, S::FarmCarrot, S::ForestTrees})) return "Order_EnterLeft";
            return "Order_EnterRight";
        case S::Room: return previous == S::RoomCooking ? "Order_CookEnd" : "Order_Enter";
        case S::RoomEat: return "Order_Eat";
        case S::Farm: return is({S::FarmPotato, S::FarmCarrot, S::FarmBean}) ? "Order_EndFarming" : "Order_EnterRight";
        case S::WheatField:
            if (is({S::WheatGathering, S::WheatSmashing})) return "Order_EndGathering";
            if (previous == S::AnneHome) return "Order_OutHome";
            return "Order_EnterUp";
        case S::CrossRoad:
            if (is({S::None, S::Home, S::Room, S::RoomCooking, S::RoomEat, S::Farm})) return "Order_EnterLeft";
            if (is({S::WheatField, S::EastWay})) return "Order_EnterRight";
            if (previous == S::Garden) return "Order_EnterUp";
            return "Order_EnterDown";
        case S::EastWay: return previous == S::WheatField || fromVillage ? "Order_EnterRight" : "Order_EnterLeft";
        case S::Forest:
            if (is({S::ForestEast, S::Stream})) return "Order_EnterRight";
            if (is({S::ForestWest, S::ForestRaccoon, S::ForestHoney})) return "Order_EnterLeft";
            return "Order_EnterUp";
        case S::ForestEast: return previous == S::Stream || fromVillage ? "Order_EnterRight" : "Order_EnterLeft";
        case S::ForestWest:
            if (previous == S::ForestRaccoon) return "Order_EnterLeft";
            if (previous == S::RabbitHome) return "Order_HomeOut";
            return "Order_EnterRight";
        case S::ForestRaccoon: return previous == S::ForestMushroom ? "Order_EnterUp" : "Order_EnterRight";
        case S::ForestMushroom:
        case S::ForestHoney:
        case S::MagicGate:
        case S::Garden:
        case S::VillageStore: return "Order_EnterDown";
        // Title_Start is where OnGameStart sends a new game, so arriving from there gets its own
        // side.
        case S::ForestTrees: return previous == S::Title_Start ? "Order_EnterLeft" : "Order_EnterRight";
        case S::Stream: return previous == S::StreamFishing ? "Order_EnterFish" : "Order_EnterLeft";
        case S::RabbitHome: return "Order_HomeEnter";
        case S::ForestCafe: return is({S::CafeRoom, S::CafeKitchen, S::CafeCooking}) ? "Order_Out" : "Order_EnterRight";
        case S::CafeRoom:
            if (previous == S::CafeRoomEat) return "Order_EatEnd";
            if (previous == S::CafeRoomServing) return "Order_ServeEnd";
            if (previous == S::CafeKitchen) return "Order_EnterRight";
            return "Order_Enter";
        case S::CafeKitchen: return previous == S::CafeCooking ? "Order_CookEnd" : "Order_EnterLeft";
        case S::VillageEnter: return fromTown ? "Order_EnterRight" : "Order_EnterLeft";
        case S::VillageTown:
            if (previous == S::VillageStore) return "Order_StoreOut";
            if (previous == S::VillageGranmaHome) return "Order_GranmaHomeOut";
            if (is({S::VillageMansion, S::MansionHall, S::VillageTown2, S::VillageBakery})) return "Order_EnterRight";
            return "Order_EnterLeft";
        case S::VillageMansion: return previous == S::MansionHall ? "Order_Out" : "Order_EnterLeft";
        case S::MansionHall: return "Order_Enter";
        case S::VillageTown2:
            if (is({S::VillageMansion, S::MansionHall})) return "Order_MansionOut";
            if (previous == S::VillageBakery) return "Order_BakeryOut";
            return "Order_EnterLeft";
        case S::VillageBakery: return "Order_EnterBakery";
        case S::VillageGranmaHome: return "Order_EnterLeft";
        case S::AnneHome: return "Order_EnterRight";
        // Scenes not listed, such as RoomCooking or StreamFishing, have no entrance; OnEnterScene
        // takes the empty string as no order.
        default: return "";
    }
}

// ---------------------------------------------------------------- characters

void GameLoader::OnAddCharacter(Actor_Base* actor) {
    // Null and repeated actors are dropped, so an actor appears once in the list and UICharacter
    // is told of it once. Adding it twice would also run each action order twice on it.
    if (!actor) return;
    for (const engine::Ref<Actor_Base>& ref : listSceneActor)
        if (ref.get() == actor) return;
    listSceneActor.emplace_back(actor);
    if (UICharacter::instance) UICharacter::instance->OnAddCharacter(actor);
}

// The first match in list order wins, and references whose actor is gone are passed over. Returns
// null when no actor of that type is listed, which callers have to expect.
Actor_Base* GameLoader::GetActorByType(CharacterType type) const {
    for (const engine::Ref<Actor_Base>& ref : listSceneActor)
        if (Actor_Base* actor = ref.get(); actor && actor->characterType == type) return actor;
    return nullptr;
}

void GameLoader::StartActionOrder(const std::string& orderName) {
    // By index: an order may add a character to the list.
    for (size_t i = 0; i < listSceneActor.size(); ++i) {
        Actor_Base* actor = listSceneActor[i].get();
        // Actors on their way out or hidden, for instance by IsShowActor at boot, get no order.
        // The size is read again on each pass, so an actor added by an earlier order in this loop
        // receives the order too.
        if (!actor || actor->object()->IsDestroying() || !actor->object()->activeInHierarchy()) continue;
        actor->StartActionOrder(orderName);
    }
}

// ---------------------------------------------------------------- display

engine::Rect GameLoader::LetterboxViewport(int width, int height) {
    // A size of zero or less gives the full viewport, which also keeps the divisions below away
    // from zero.
    if (width <= 0 || height <= 0) return {0, 0, 1, 1};
    // r is the screen's aspect measured against 16:9. At 1024x768 it is 1.333 / 1.778 = 0.75, too
    // tall, so the view takes 0.75 of the height with bars of 0.125 above and below. At 2560x1080
    // it is 1.333, too wide, so the view takes 1 / r = 0.75 of the width with bars of 0.125 at the
    // sides.
    const float r = (static_cast<float>(width) / static_cast<float>(height)) / kAspect16x9;
    if (r < 1.0f) return {0.0f, (1.0f - r) / 2.0f, 1.0f, r};
    return {(1.0f - 1.0f / r) / 2.0f, 0.0f, 1.0f / r, 1.0f};
}

// Works from the screen size at the moment of the call, so a camera keeps its old rectangle after
// a resize until this is called for it again.
void GameLoader::SetCameraAspectRatio(engine::Camera* camera) {
    if (camera) camera->rect = LetterboxViewport(engine::Screen::width(), engine::Screen::height());
}

engine::Routine GameLoader::IE_ChangeResolution() {
    // The cameras stay off while the viewport changes, so no frame is drawn half-set.
    std::vector<engine::Ref<engine::Camera>> switchedOff;
    // Held as references because the routine waits twice before using them, and a camera may be
    // destroyed meanwhile. If several cameras carry the main tag, the last one met is used.
    engine::Ref<engine::Camera> mainCamera;
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        camera->SetEnabled(false);
        switchedOff.emplace_back(camera);
        if (camera->object()->tag == kMainCameraTag) mainCamera = camera;
    }
    co_await engine::EndOfFrame();
    SetCameraAspectRatio(mainCamera.get());
    co_await engine::EndOfFrame();
    for (const engine::Ref<engine::Camera>& camera : switchedOff)
        if (camera) camera->SetEnabled(true);
    // Added after the loop above, so the background camera is neither switched off nor
    // letterboxed.
    AddEmptyCamera();
}

void GameLoader::AddEmptyCamera() {
    // Behind every other camera, so the letterbox bars show black.
    engine::Object* o = engine::CreateObject("BgCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->depth = -5;
    // Draws no objects and only clears to black. Its rectangle is left alone on purpose of the
    // bars: cut to 16:9 like the main camera, it would not reach them.
    camera->cullingMask = engine::kCullNothing;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Black();
}

// ---------------------------------------------------------------- scene change

void GameLoader::PreChangeSceneFromQuest(SceneType& target) const {
    const GameSaveData* save = GameSaveData::instance;
    // Changes the caller's variable in place. While quest 116 is being played, a request for
    // EastWay becomes ForestMeeting_02; without a save the target stands.
    if (save && save->IsPlayingQuest(116) && target == SceneType::EastWay) target = SceneType::ForestMeeting_02;
}

void GameLoader::ChangeScene(SceneType target, float fadeTime, bool skipSave) {
    // One change at a time: a second one would save twice and load twice.
    if (bChangingScene) return;
    // The redirect comes before anything else uses the target, so the manager, the save and the
    // load all see the same scene.
    PreChangeSceneFromQuest(target);
    // Copied before currentSceneType is overwritten below; the routine still needs the scene being
    // left when it saves.
    const SceneType previous = currentSceneType;
    if (KM_GameManager::instance) KM_GameManager::instance->OnSceneLoad(previous, target);
    currentSceneType = target;
    bChangingScene = true;
    engine::RoutineHandle change = StartRoutine(IE_ChangeScene(previous, target, fadeTime, skipSave));
    if (!change) bChangingScene = change.IsRunning();  // refused (inactive loader) or already done
}

engine::Routine GameLoader::IE_ChangeScene(SceneType previous, SceneType target, float fadeTime, bool skipSave) {
    // However the change ends (done, stopped, its loader switched off, the load
    // failing), the next one may run: a change that never ends would block them all.
    struct ClearOnEnd {
        // A reference and not a plain pointer, because the routine can be torn down together with
        // its loader, and the destructor must not write to one that is gone.
        engine::Ref<GameLoader> loader;
        ~ClearOnEnd() {
            if (GameLoader* l = loader.get()) l->bChangingScene = false;
        }
    } clearOnEnd{this};
    // The fade lasts as long as the wait that follows, so saving and loading start once it has run
    // its time. Without a HUD the wait still happens, just with nothing drawn over the scene.
    if (UIGameHUD* hud = UIGameHUD::instance) {
        if (s_bUseWhiteFade) hud->OnFadeScreenWhite(1.0f, fadeTime, 0.0f);
        else hud->OnFadeScreen(1.0f, fadeTime, 0.0f);
    }
    co_await engine::Wait(fadeTime);
    if (!skipSave && GameSaveData::instance) GameSaveData::instance->OnChangeScene(previous, target);
    co_await engine::NextFrame();

    const std::string& name = engine::EnumName(target);
    engine::Engine& e = engine::Engine::Get();
    // Two cases end here: a number outside the enum, such as 60, has an empty name, while a range
    // marker such as Event has a name but no scene behind it.
    if (name.empty() || !e.SceneExists(name)) {
        engine::Log::Error("scene change: no scene file for scene value " + std::to_string(static_cast<int>(target)) +
                           (name.empty() ? "" : " (\"" + name + "\")"));
        co_return;  // the old scene stays
    }
    e.LoadScene(name);
    // Held until the new scene replaces this loader (ending the routine with it);
    // a load that fails leaves the old scene, and the change ends here.
    co_await engine::NextFrame();
}

void GameLoader::OnGameStart() {
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return;
    // Sets the stored previous scene as the current one, so that ChangeScene reports it as the
    // scene being left.
    currentSceneType = save->UserData.lastPrevPlayedScene;
    SceneType target = save->UserData.lastPlayedScene;
    // A save that holds no playable scene is sent on by progress: to ForestCafe if quest 1 is
    // under way or cleared, otherwise to Title_Start.
    if (target == SceneType::None || target == SceneType::Title)
        target = save->IsPlayingOrClearQuest(1) ? SceneType::ForestCafe : SceneType::Title_Start;
    ChangeScene(target, 0.6f, false);
}

// ---------------------------------------------------------------- weather

bool GameLoader::CanApplyWeatherScene(SceneType scene) {
    using S = SceneType;
    // Lists the exceptions to the numeric rule below. The three room scenes lie under RabbitHome
    // and would wrongly get rain; the others lie between RabbitHome and AnneHome and would wrongly
    // get none.
    switch (scene) {
        case S::Room:
        case S::RoomCooking:
        case S::RoomEat: return false;
        case S::ForestCafe:
        case S::BallPlay:
        case S::VillageEnter:
        case S::VillageTown:
        case S::VillageMansion:
        case S::VillageTown2:
        case S::ForestMeeting_01:
        case S::ForestPicnic: return true;
        default: break;
    }
    // Outside the values 30 to 48 weather applies: Garden (29) and ForestMeeting_02 (49) get it,
    // CafeRoom (32) does not. A scene added to the enum falls under this rule unless it is named
    // above.
    const int v = static_cast<int>(scene);
    return v < static_cast<int>(S::RabbitHome) || v > static_cast<int>(S::AnneHome);
}

void GameLoader::InitWeather() {
    // Also a stored None: after a reset or the title's reload the manager must
    // drop the weather it still holds, or the rain would last the whole run.
    if (const GameSaveData* save = GameSaveData::instance) ChangeWeather(save->UserData.currentWeather, true);
}

// The manager holds the weather and decides whether the request takes effect; its answer tells
// whether the scene has to be redrawn. This does not write to the save.
void GameLoader::ChangeWeather(WeatherType weather, bool playMusic) {
    KM_GameManager* manager = KM_GameManager::instance;
    if (manager && manager->ChangeWeatherType(weather, playMusic)) RefreshWeather(false);
}

void GameLoader::RefreshWeather(bool atBoot) {
    const KM_GameManager* manager = KM_GameManager::instance;
    if (!manager) return;
    // The old effect goes before any of the early returns, so changing to wind also ends the rain.
    // The reference is cleared at once, so the next refresh cannot destroy the same object again.
    if (engine::Object* old = currentWeatherObject.get()) engine::Destroy(old, 0.1f);
    currentWeatherObject.reset();

    const char* effect = nullptr;
    // With no weather the light blends back to the colour that InitLight recorded.
    engine::Color target = originLightColor;
    switch (manager->currentWeather) {
        case WeatherType::None: break;
        case WeatherType::Rain:
        case WeatherType::HeavyRain:
            if (!CanApplyWeatherScene(currentSceneType)) return;  // the light keeps its colour
            effect = manager->currentWeather == WeatherType::Rain ? kRainTemplate : kHeavyRainTemplate;
            target = manager->currentWeather == WeatherType::Rain ? kRainLight : kHeavyRainLight;
            break;
        default: return;  // wind: no effect and no light change
    }
    if (effect && TemplateAvailable(effect)) currentWeatherObject = engine::Instantiate(effect);
    curChangeLightCo = StartRoutine(IE_ChangeLightColor(target, atBoot));
}

// Leaves the light at the colour last written; it goes neither on to the target nor back to the
// start.
void GameLoader::StopChangeLightColor() {
    if (curChangeLightCo) StopRoutine(curChangeLightCo);
}

void GameLoader::InitLight() {
    engine::Object* o = engine::Engine::Get().Find(kLightName);
    engine::Light* light = o ? o->GetComponent<engine::Light>() : nullptr;
    // A scene without this light is allowed: directionalLight then stays unset and the colour
    // blend ends before its first step.
    if (!light) return;
    directionalLight = light;
    originLightColor = light->color;
}

engine::Routine GameLoader::IE_ChangeLightColor(engine::Color target, bool atBoot) {
    if (!directionalLight) co_return;
    // Blends from whatever colour the light has now, so a change of weather in mid-scene shows no
    // jump.
    const engine::Color start = directionalLight->color;
    const float duration = atBoot ? kBootBlendSeconds : kBlendSeconds;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        engine::Light* light = directionalLight.get();
        if (!light) co_return;  // a story step may remove the light
        elapsed += engine::Time::deltaTime();
        // The clamp makes the last step land on the target exactly. With a duration of 2 seconds,
        // an elapsed time of 2.02 gives 1.01, which is cut to 1. Halfway, a red of 1.0 heading for
        // the heavy rain's 0.25 stands at 0.625.
        light->color = engine::Color::Lerp(start, target, engine::Clamp01(elapsed / duration));
        co_await engine::NextFrame();
    }
}
