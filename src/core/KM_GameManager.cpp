/*
 * Starts the run's managers, remembers scene and weather, and turns both into background music on
 * one audio source. PlaySceneBGM weighs the weather, quest progress and the scene's default piece,
 * then ramps the volume, hands over to ChangeAudio or fades to silence. Changes and ramps are
 * routines spread over frames that write the same player volume, so their handles let a newer one
 * end an older one first. curBGMType holds the piece chosen last and decides between a mere ramp
 * and a full change.
 */
#include "core/KM_GameManager.h"

#include "core/CurveList.h"
#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/QuestTrigger.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "engine/scene/detail/FieldValue.h"

ENGINE_COMPONENT(KM_GameManager);
ENGINE_COMPONENT(KM_GameData);

KM_GameManager* KM_GameManager::instance = nullptr;
KM_GameData* KM_GameData::instance = nullptr;
bool KM_GameData::s_bFoundNPCFavor = false;

namespace {

constexpr const char* kSaveManagerTemplate = "Prefabs/System/LocalDataManager";
constexpr const char* kMusicSwitchKey = "BG_Sound";
constexpr float kStopFadeSeconds = 3.0f;
constexpr float kSceneFadeSeconds = 1.5f;
constexpr float kRainFadeSeconds = 0.3f;
constexpr float kSceneMusicDelay = 0.5f;

// Music counts as on without a settings store or a stored value; a stored 0 turns it off.
bool MusicSwitchOn() {
    engine::SettingsStore* store = engine::Settings::Current();
    return !store || store->GetInt(kMusicSwitchKey, 1) != 0;
}

constexpr const char* kRampCurve = "BGM";

}  // namespace

// Looked up on each call instead of being kept, so the result can be null and the callers here
// test it.
engine::AudioSource* KM_GameManager::MusicPlayer() const { return object()->GetComponent<engine::AudioSource>(); }

float KM_GameManager::PlayerVolume() const {
    const engine::AudioSource* player = MusicPlayer();
    return player ? player->volume : 0.0f;
}

void KM_GameManager::SetPlayerVolume(float volume) {
    if (engine::AudioSource* player = MusicPlayer()) player->volume = volume;
}

void KM_GameManager::PlayOnPlayer(const engine::AudioClip& clip, float volume, bool loop) {
    engine::AudioSource* player = MusicPlayer();
    if (!player) return;
    player->clip = clip;
    player->volume = volume;
    player->loop = loop;  // before the start, so the output hears it with the clip
    player->Play();
}

KM_GameManager::KM_GameManager() = default;
KM_GameManager::~KM_GameManager() = default;

void KM_GameManager::OnDestroy() {
    // Only this manager's own tables and instance: a newer manager keeps its own.
    if (tableData && TableData::instance == tableData.get()) TableData::DestroyClass();
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- start

void KM_GameManager::Initialize() {
    // Set first, so that code run by the table loading and by the save manager's Initialize can
    // already reach this manager.
    instance = this;
    LoadJsonData();
    InitChildManager();
    engine::Engine::Get().KeepAcrossLoads(object());
}

// Builds a new TableData and feeds it the entries in list order. The list is emptied afterwards,
// so a second call would replace the tables with ones that received no documents.
void KM_GameManager::LoadJsonData() {
    tableData = std::make_unique<TableData>();
    tableData->Initialize();
    for (const JsonDataInfo& info : listJsonData) tableData->OnLoadJsonData(info);
    listJsonData.clear();
}

void KM_GameManager::InitChildManager() {
    if (!engine::Prefabs::Exists(kSaveManagerTemplate)) return;  // the run goes on without a save
    engine::Object* o = engine::Instantiate(kSaveManagerTemplate);
    if (!o) return;
    if (GameSaveData* save = o->GetComponent<GameSaveData>()) save->Initialize();
    o->name = "LocalDataManager";
    // Done before Initialize calls KeepAcrossLoads, so the save manager already hangs under the
    // object that is kept.
    o->SetParent(object(), true);
}

void KM_GameManager::OnSceneLoad(SceneType previous, SceneType target) {
    prevSceneType = previous;
    currentSceneType = target;
}

bool KM_GameManager::ChangeWeatherType(WeatherType weather, bool playMusic) {
    if (currentWeather == weather) return false;
    // Stored before the music call, because PlaySceneBGM reads currentWeather to decide on rain.
    // The scene comes from the last OnSceneLoad.
    currentWeather = weather;
    if (playMusic) PlaySceneBGM(currentSceneType);
    return true;
}

// ---------------------------------------------------------------- music choice

BGMType KM_GameManager::GetSceneBGM(SceneType scene) {
    using S = SceneType;
    // None is a deliberate choice of silence here, while a scene without a case, such as
    // CrossRoad, gets Normal_BGM.
    switch (scene) {
        case S::Title: return BGMType::Title;
        case S::FarmPotato:
        case S::FarmCarrot:
        case S::FarmBean:
        case S::WheatSmashing: return BGMType::Farm;
        case S::WheatField:
        case S::AnneHome: return BGMType::WheatField;
        case S::ForestRaccoon: return BGMType::WitchTheme;
        case S::ForestCircle:
        case S::MagicGate:
        case S::VillageMansion: return BGMType::Nature;
        case S::Stream:
        case S::StreamFishing: return BGMType::Stream;
        case S::Garden: return BGMType::Garden;
        case S::CafeRoom:
        case S::CafeRoomEat:
        case S::CafeRoomServing:
        case S::CafeKitchen:
        case S::CafeCooking: return BGMType::Cafe;
        case S::VillageTown:
        case S::VillageTown2:
        case S::VillageStore:
        case S::VillageBakery:
        case S::VillageGranmaHome: return BGMType::Village;
        case S::MansionHall:
        case S::GardenEnding: return BGMType::None;
        case S::ForestFestival: return BGMType::Ending01;
        case S::Event_Past_01:
        case S::Event_Past_02:
        case S::Event_Past_03:
        case S::Event_Past_04:
        case S::Event_Past_06: return BGMType::Nature;
        case S::Event_Past_05: return BGMType::Garden;
        case S::Event_Past_07: return BGMType::Past;
        default: return BGMType::Normal_BGM;
    }
}

// The result alone is ambiguous, since None can mean "no rule applies" or "the quest wants
// silence"; useQuestMusic tells them apart. ignoreWeather says whether the quest piece also wins
// over rain.
BGMType KM_GameManager::GetBgmFromQuestEvent(SceneType scene, bool& ignoreWeather, bool& useQuestMusic) const {
    ignoreWeather = false;
    useQuestMusic = false;
    const GameSaveData* save = GameSaveData::instance;
    if (!save) return BGMType::None;
    auto quest = [&](BGMType piece, bool ignore) {
        ignoreWeather = ignore;
        useQuestMusic = true;
        return piece;
    };
    // True from the clearing of quest 150 until the given special event is cleared.
    auto afterEnding = [&](SpecialEventType flag) { return save->IsClearQuest(150) && !save->IsClearSpecialEvent(flag); };
    switch (scene) {
        case SceneType::CrossRoad:
            if (save->IsClearQuest(1) && save->IsPlayingQuest(2)) return quest(BGMType::WitchTheme, true);
            break;
        case SceneType::ForestEast:
            if (save->IsPlayingQuest(151)) return quest(BGMType::Ending02, true);
            break;
        case SceneType::ForestWest:
            // Tested before the after-ending rule, so it wins if both hold. In rain it still
            // yields silence, because the weather is ignored.
            if (save->IsPlayingQuest(119)) return quest(BGMType::None, true);
            if (afterEnding(SpecialEventType::Ending_After05)) return quest(BGMType::Nature, false);
            break;
        case SceneType::Forest:
            if (afterEnding(SpecialEventType::Ending_After01)) return quest(BGMType::Nature, false);
            break;
        case SceneType::VillageEnter:
            if (afterEnding(SpecialEventType::Ending_After02)) return quest(BGMType::Nature, false);
            break;
        case SceneType::VillageBakery:
            if (afterEnding(SpecialEventType::Ending_After04)) return quest(BGMType::None, false);
            break;
        default: break;
    }
    return BGMType::None;
}

void KM_GameManager::PlaySceneBGM(SceneType scene) {
    const BGMType scenePiece = GetSceneBGM(scene);
    bool ignoreWeather = false, useQuestMusic = false;
    const BGMType questPiece = GetBgmFromQuestEvent(scene, ignoreWeather, useQuestMusic);

    BGMType piece;
    float volume = 1.0f;
    float fade = kSceneFadeSeconds;
    const bool raining = currentWeather == WeatherType::Rain || currentWeather == WeatherType::HeavyRain;
    // Rain replaces scene and quest music alike unless the quest rule ignores the weather. In
    // Forest with Ending_After01 pending, dry weather gives Nature and Rain gives the rain piece;
    // in ForestEast with quest 151 playing, Ending02 is heard in both.
    if (raining && !ignoreWeather) {
        piece = currentWeather == WeatherType::Rain ? BGMType::Rain : BGMType::HeavyRain;
        volume = GameLoader::CanApplyWeatherScene(scene) ? 1.0f : 0.5f;
        fade = kRainFadeSeconds;
    } else {
        piece = useQuestMusic ? questPiece : scenePiece;
    }

    if (!MusicSwitchOn()) return;  // the player keeps what the switch left it
    // The same piece is not restarted: going from FarmPotato to FarmCarrot in dry weather without
    // quest music keeps the Farm clip running and only ramps its volume.
    if (piece == curBGMType) {
        ChangeBGMVolume(volume, true, kSceneFadeSeconds);
    } else if (piece != BGMType::None) {
        // Must be set before the change starts, because ChangeClip multiplies the piece's own
        // volume by it.
        BGMVolume = volume;
        ChangeAudio(piece, true, fade, fade, kSceneMusicDelay);
    } else {
        // A change still waiting from the last scene would start its piece here and cancel the fade.
        if (prevCo) StopRoutine(prevCo);
        StopAudio();
        // StopAudio leaves this field alone. Resetting it makes the next scene start its piece
        // through ChangeAudio, even if it is the one just faded out.
        curBGMType = BGMType::None;
    }
}

// ---------------------------------------------------------------- music player

void KM_GameManager::ChangeAudio(BGMType type, bool loop, float fadeOut, float fadeIn, float startDelay) {
    // An older change may still be waiting, and would later put its clip over the newer piece.
    if (prevCo) StopRoutine(prevCo);
    prevCo = StartRoutine(IE_ChangeAudio(type, loop, fadeOut, fadeIn, startDelay));
    curBGMType = type;
}

engine::Routine KM_GameManager::IE_ChangeAudio(BGMType type, bool loop, float fadeOut, float fadeIn, float startDelay) {
    const BGMType previous = curBGMType;  // read in the first step, before ChangeAudio sets the new one
    // After None there is no piece to fade out, so the delay and the fade are skipped and the new
    // clip starts at once.
    if (previous != BGMType::None && MusicPlayer()) {
        co_await engine::Wait(startDelay);
        StartRoutine(IE_ChangeAudioVolume(PlayerVolume(), 0.0f, fadeOut));
        // The extra 0.1 s lets the ramp write its last value before the clip is swapped. A scene
        // change thus swaps clips after about 0.5 + 1.5 + 0.1 = 2.1 s, a change to rain after 0.5
        // + 0.3 + 0.1 = 0.9 s.
        co_await engine::Wait(fadeOut + 0.1f);
    }
    const float v = ChangeClip(type, loop);
    StartRoutine(IE_ChangeAudioVolume(0.0f, v, fadeIn));
}

// Uses the first entry of that type. Without one the player keeps its old clip, and the returned 0
// makes the caller's fade-in run from 0 to 0.
float KM_GameManager::ChangeClip(BGMType type, bool loop) {
    for (const BGM_Info& info : listBGMInfo) {
        if (info.type != type) continue;
        // A stop fade still running would silence the new piece once its own fade-in ends.
        if (stopVolumeCo) StopRoutine(stopVolumeCo);
        // A piece of volume 0.8 under a factor of 0.5 plays at 0.4.
        const float v = info.volume * BGMVolume;
        PlayOnPlayer(info.clip, v, loop);
        return v;
    }
    return 0.0f;
}

void KM_GameManager::ChangeBGMVolume(float volume, bool apply, float duration) {
    // Kept even when not applied, so the next ChangeClip uses it.
    BGMVolume = volume;
    if (!apply) return;
    float to = 1.0f;
    bool found = false;
    for (const BGM_Info& info : listBGMInfo) {  // the last matching entry counts
        if (info.type != curBGMType) continue;
        to = info.volume * volume;
        found = true;
    }
    // From what is heard: the scene's second call (its HUD's) comes while the
    // boot's fade-in or ramp still runs, and must carry it on, not jump to its end.
    const float from = PlayerVolume();
    // No piece of ours is on: the player holds a faded-out piece (or none), and
    // ramping it to full would bring back music that was meant to be silent.
    if (!found) return;
    // Both older ramps end here, since either would go on writing its own volume each frame
    // against the new one.
    if (stopVolumeCo) StopRoutine(stopVolumeCo);
    if (prevVolumeCo) StopRoutine(prevVolumeCo);
    prevVolumeCo = StartRoutine(IE_ChangeAudioVolume(from, to, duration));
}

void KM_GameManager::StopAudio() {
    if (!MusicPlayer()) return;
    // A repeated call starts a new 3 s fade from the volume reached so far.
    if (stopVolumeCo) StopRoutine(stopVolumeCo);
    stopVolumeCo = StartRoutine(IE_ChangeAudioVolume(PlayerVolume(), 0.0f, kStopFadeSeconds));
}

// Moves the volume along the named curve, one step per frame, looking the player up again for each
// write. With from 0.8, to 0 and a curve value of 0.25, the step sets 0.6.
engine::Routine KM_GameManager::IE_ChangeAudioVolume(float from, float to, float duration) {
    if (!MusicPlayer()) co_return;
    const CurveList* list = CurveList::instance;
    const engine::AnimationCurve* named = list ? list->GetCurve(kRampCurve) : nullptr;
    // This test also keeps a zero duration out of the division below.
    if (duration <= 0.0f || !named) {  // without the ramp's curve the volume is set at once
        SetPlayerVolume(to);
        co_return;
    }
    // A copy: the curve list dies with its scene, the manager and its ramps do not.
    const engine::AnimationCurve curve = *named;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots: 1.4 s plus a 0.2 s frame is 1.6 of 1.5, clamped to 1.
        // The curve is therefore read at its end before the loop stops, and the ramp lands on its
        // target if the curve ends at 1.
        const float c = curve.Evaluate(engine::Clamp01(elapsed / duration));
        SetPlayerVolume(from + (to - from) * c);
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- content

bool ReadField(const engine::FieldValue& v, KM_GameManager::BGM_Info& out, engine::LoadContext& ctx) {
    if (!v.json.is_object()) {
        ctx.Report("expected a music entry {\"type\", \"clip\", \"volume\"}");
        return false;
    }
    bool ok = true;
    // A missing key keeps the field's default. The read stands before "&& ok", so a bad field does
    // not stop the later ones from being read and reported.
    if (auto it = v.json.find("type"); it != v.json.end()) ok = engine::ReadField(engine::FieldValue(*it), out.type, ctx) && ok;
    if (auto it = v.json.find("clip"); it != v.json.end()) ok = engine::ReadField(engine::FieldValue(*it), out.clip, ctx) && ok;
    if (auto it = v.json.find("volume"); it != v.json.end()) ok = engine::ReadField(engine::FieldValue(*it), out.volume, ctx) && ok;
    return ok;
}

// Follows the same rules as the music entry: absent keys leave the field as it was, and one failed
// field makes the result false without skipping the other.
bool ReadField(const engine::FieldValue& v, JsonDataInfo& out, engine::LoadContext& ctx) {
    if (!v.json.is_object()) {
        ctx.Report("expected a table entry {\"type\", \"asset\"}");
        return false;
    }
    bool ok = true;
    if (auto it = v.json.find("type"); it != v.json.end()) ok = engine::ReadField(engine::FieldValue(*it), out.type, ctx) && ok;
    if (auto it = v.json.find("asset"); it != v.json.end()) ok = engine::ReadField(engine::FieldValue(*it), out.asset, ctx) && ok;
    return ok;
}

// ---------------------------------------------------------------- KM_GameData

void KM_GameData::Awake() { instance = this; }

void KM_GameData::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Does not test the flag itself. The tracker is told while the flag is still set, and the flag is
// cleared even without a tracker; being static, it would otherwise outlive this component.
void KM_GameData::OnCusomerFoundFavor() {
    if (QuestTrigger::instance) QuestTrigger::instance->OnCustomerFindFavor();
    s_bFoundNPCFavor = false;
}
