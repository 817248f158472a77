/*
 * Signs in to the platform's game services, reports achievement progress there and keeps a local
 * copy of achievement data for notices. Initialize runs at start and signs in.
 * ProcessAuthentication starts a separate chain of callbacks: records are loaded first, then
 * descriptions, each stored by achievement id. NotificateAchievement and OnIncreament work from
 * those stored maps, while IncreamentAchievement and UnlockAchievement go straight to the platform
 * and need a signed-in player.
 */
#include "services/GooglePlayServiceManager.h"

#include <algorithm>

#include "core/GameSaveData.h"
#include "core/UILoadingPopup.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/store/Text.h"
#include "screens/UIAchievement.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(GooglePlayServiceManager);

GooglePlayServiceManager* GooglePlayServiceManager::instance = nullptr;

namespace {
// Shown on the loading screen when the sign-in fails.
constexpr const char* kSignInFailedText = "Could not sign in to the game services.";
constexpr int kCaptionNoServices = 2404;
}  // namespace

// Ids are added in the order of the enum entries, and GetAchievementsID looks them up by value
// minus one, so the entries need to run from 1 to 21 in order. An entry named Guest_10 gives
// "achievement.guest_10".
GooglePlayServiceManager::GooglePlayServiceManager() {
    // Default identifiers; the launch scene may configure others.
    for (const engine::EnumEntry& e : engine::EnumEntries<AchievementType>())
        if (e.value >= 1 && e.value <= 21) achievementIds.push_back("achievement." + engine::ToLower(e.name));
}

void GooglePlayServiceManager::Awake() {
    instance = this;
    engine::Engine::Get().KeepAcrossLoads(object());
}

void GooglePlayServiceManager::Start() { Initialize(); }

void GooglePlayServiceManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool GooglePlayServiceManager::IsSignedIn() { return GameServicesPlatform::Current().IsAuthenticated(); }

void GooglePlayServiceManager::Initialize() {
    // Set here only by a successful sign-in, so a call after a failure tries again.
    if (Initialized) return;
    GameServicesPlatform& platform = GameServicesPlatform::Current();
    platform.Activate();
    engine::Ref<GooglePlayServiceManager> self(this);
    platform.Authenticate([self](bool success) {
        if (!self) return;
        if (success) {
            self->Initialized = true;
            return;
        }
        if (UILoadingPopup::instance) UILoadingPopup::instance->OnShowMessage(kSignInFailedText);
    });
}

std::string GooglePlayServiceManager::GetAchievementsID(AchievementType type) const {
    int v = static_cast<int>(type);
    // The list may be configured with fewer than 21 entries, so its size is checked as well. Value
    // 1 reads index 0; anything out of range gives an empty id.
    if (v < 1 || v > 21 || static_cast<size_t>(v) > achievementIds.size()) return "";
    return achievementIds[v - 1];
}

void GooglePlayServiceManager::IncreamentAchievement(AchievementType type, int steps) {
    if (!instance || !IsSignedIn()) return;  // dropped, not kept for later
    GameServicesPlatform::Current().IncrementAchievement(instance->GetAchievementsID(type), steps, nullptr);
}

void GooglePlayServiceManager::UnlockAchievement(AchievementType type, double progress) {
    if (!instance || !IsSignedIn()) return;
    GameServicesPlatform::Current().ReportProgress(instance->GetAchievementsID(type), progress, nullptr);
}

void GooglePlayServiceManager::ShowAchievementUI() {
    if (IsSignedIn()) {
        GameServicesPlatform::Current().ShowAchievementsUI();
        return;
    }
    if (UIStory::instance) UIStory::instance->ShowAndCloseCaption(kCaptionNoServices, 2, 2.0f, "voza_c");
}

void GooglePlayServiceManager::ProcessAuthentication(bool success) {
    if (!success) return;
    engine::Ref<GooglePlayServiceManager> self(this);
    GameServicesPlatform::Current().LoadAchievements([self](std::vector<AchievementRecord> records) {
        if (self) self->ProcessLoadAchievement(records);
    });
}

void GooglePlayServiceManager::ProcessLoadAchievement(const std::vector<AchievementRecord>& records) {
    for (const AchievementRecord& r : records) {
        // A record replaces the one stored under the same id, and the next line resets the locally
        // counted steps to the platform's percentage. The cast drops a fraction: 37.9 becomes 37.
        dicAchievementInfo[r.id] = r;
        dicIncreamentInfo[r.id] = static_cast<int>(r.percentCompleted);
        engine::Log::Info("Achi info " + r.id);
    }
    // Asked for only after the records are stored: NotificateAchievement shows nothing without a
    // description, and by then the completed flags are there to be checked.
    engine::Ref<GooglePlayServiceManager> self(this);
    GameServicesPlatform::Current().LoadAchievementDescriptions([self](std::vector<AchievementDescription> list) {
        if (self) self->ProcessLoadAchievementDescriptions(list);
    });
}

void GooglePlayServiceManager::ProcessLoadAchievementDescriptions(const std::vector<AchievementDescription>& list) {
    for (const AchievementDescription& d : list) {
        dicAchievementDesc[d.id] = d;
        engine::Log::Info("Achi Desc" + d.id + d.title);
    }
}

void GooglePlayServiceManager::NotificateAchievement(AchievementType type) {
    std::string id = GetAchievementsID(type);
    auto desc = dicAchievementDesc.find(id);
    if (desc == dicAchievementDesc.end()) {
        engine::Log::Info("Show Achievement Failed ");
        return;
    }
    auto info = dicAchievementInfo.find(id);
    if (info != dicAchievementInfo.end() && info->second.completed) {
        engine::Log::Info("Achievement already completed");
        return;
    }
    if (UIAchievement::instance) UIAchievement::instance->ShowUI(desc->second.title, desc->second.achievedDescription);
    engine::Log::Info("Show Achievement Complete");
}

void GooglePlayServiceManager::OnIncreament(AchievementType type, int steps, int& before, int& after) {
    std::string id = GetAchievementsID(type);
    auto it = dicIncreamentInfo.find(id);
    if (it != dicIncreamentInfo.end()) {
        before = it->second;
        it->second += steps;
    } else {
        it = dicIncreamentInfo.emplace(id, steps).first;
        before = steps;
    }
    // The cap applies to the result alone: 95 stored plus 10 steps gives 100 here, while the map
    // holds 105.
    after = std::min(it->second, 100);
}

// Steps are sized so that the count in the name reaches the cap of 100 used by OnIncreament: 10
// times 10, 50 times 2, 20 times 5. Without save data the two cases that read it use their small
// step.
int GooglePlayServiceManager::GetAchievementStepCount(AchievementType type) {
    const GameSaveData* save = GameSaveData::instance;
    switch (type) {
        case AchievementType::Guest_10:
        case AchievementType::Favor_10:
        case AchievementType::RubyStore_10:
        case AchievementType::CocoStore_10:
        case AchievementType::AlainStore_10: return 10;
        case AchievementType::Guest_50:
        case AchievementType::Eat_50:
        case AchievementType::Cook_50: return 2;
        // 48 steps of 2 give just 96, so a larger last step closes the gap: 47 times 2 plus 10 is
        // 104.
        case AchievementType::Favor_48: return save && save->GetDiscoveredFavorCount() >= 48 ? 10 : 2;
        case AchievementType::Recipe_20: return 5;
        // Steps of 1 would end at 73; 71 of them plus one of 30 give 101.
        case AchievementType::Recipe_73: return save && save->GetUnlockRecipeCount() >= 72 ? 30 : 1;
        // Three steps of 33 would stop at 99; three of 34 give 102, which the cap brings to 100.
        case AchievementType::EdwardStore_3: return 34;
        case AchievementType::GameEnding: return 100;
        default: return 1;
    }
}
