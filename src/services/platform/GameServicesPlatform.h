#pragma once
// The game-services account as the game sees it: sign-in, achievement reports
// and the platform's own achievement list. Answers always arrive on the main
// thread, never inside the call.
#include <functional>
#include <string>
#include <vector>

struct AchievementRecord {
    std::string id;
    double percentCompleted = 0;
    bool completed = false;
};

struct AchievementDescription {
    std::string id;
    std::string title;
    std::string achievedDescription;
};

class GameServicesPlatform {
public:
    using Done = std::function<void(bool success)>;
    virtual ~GameServicesPlatform() = default;

    virtual void Activate() = 0;
    virtual void Authenticate(Done done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ReportProgress(const std::string& id, double progress, Done done) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, Done done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) = 0;
    virtual void LoadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) = 0;

    // The platform of this run: the local stand-in unless one is set.
    static GameServicesPlatform& Current();
    static void SetCurrent(GameServicesPlatform* platform);  // nullptr restores the stand-in
};
