#pragma once
// Links the game to the player's game-services account: one sign-in at
// launch, achievement increments and unlocks while signed in, and the
// platform's achievement list.
#include <map>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "services/platform/GameServicesPlatform.h"

class GooglePlayServiceManager : public engine::Component {
public:
    static GooglePlayServiceManager* instance;

    bool Initialized = false;  // the sign-in succeeded; it runs once
    bool LoginComplete = false;
    // Configured identifiers of achievements 1 to 21, in value order.
    std::vector<std::string> achievementIds;

    std::map<std::string, AchievementDescription> dicAchievementDesc;
    std::map<std::string, AchievementRecord> dicAchievementInfo;
    std::map<std::string, int> dicIncreamentInfo;

    GooglePlayServiceManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Initialize();
    static void IncreamentAchievement(AchievementType type, int steps);
    static void UnlockAchievement(AchievementType type, double progress);
    void ShowAchievementUI();

    // Reached by nothing in the game; kept for the account's own bookkeeping.
    void ProcessAuthentication(bool success);
    void ProcessLoadAchievement(const std::vector<AchievementRecord>& records);
    void ProcessLoadAchievementDescriptions(const std::vector<AchievementDescription>& descriptions);
    void NotificateAchievement(AchievementType type);
    void OnIncreament(AchievementType type, int steps, int& before, int& after);
    // Steps of one report for the achievement; the two long ones depend on the save.
    static int GetAchievementStepCount(AchievementType type);

    static void Describe(engine::Fields& f) { f("achievementIds", &GooglePlayServiceManager::achievementIds); }

private:
    std::string GetAchievementsID(AchievementType type) const;
    static bool IsSignedIn();
};
