#pragma once
// A local stand-in for the game-services account: no network. Sign-in
// succeeds by default after `signInDelay` seconds; tests script failures,
// delays and silence, and read what was reported.
#include <string>
#include <vector>

#include "services/platform/GameServicesPlatform.h"

class LocalGameServices : public GameServicesPlatform {
public:
    enum class SignIn { Succeed, Fail, Never };
    SignIn signIn = SignIn::Succeed;
    float signInDelay = 0;   // seconds of game time before the answer

    struct Report {
        std::string id;
        double progress = 0;  // for unlocks
        int steps = 0;        // for increments
        bool increment = false;
    };
    std::vector<Report> reports;
    int activations = 0;
    int authenticationRequests = 0;
    int achievementScreensShown = 0;

    void Activate() override { ++activations; }
    void Authenticate(Done done) override;
    bool IsAuthenticated() const override { return signedIn; }
    void ReportProgress(const std::string& id, double progress, Done done) override;
    void IncrementAchievement(const std::string& id, int steps, Done done) override;
    void ShowAchievementsUI() override { ++achievementScreensShown; }
    void LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) override;
    void LoadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) override;

    void SignOutForTest() { signedIn = false; }

private:
    bool signedIn = false;
};
