/*
 * Plays the account's part from memory: sign-in follows the scripted `signIn` and `signInDelay`,
 * reports pile up in `reports` for reading back, and the answers go through PostAfter. Reports are
 * recorded and answered with success whether or not anyone is signed in.
 */
#include "services/platform/LocalGameServices.h"

#include "services/platform/MainThreadAnswer.h"

namespace {

LocalGameServices& StandIn() {
    static LocalGameServices standIn;
    return standIn;
}
GameServicesPlatform* g_current = nullptr;
using platform::PostAfter;

}  // namespace

GameServicesPlatform& GameServicesPlatform::Current() { return g_current ? *g_current : StandIn(); }

void GameServicesPlatform::SetCurrent(GameServicesPlatform* platform) { g_current = platform; }

void LocalGameServices::Authenticate(Done done) {
    ++authenticationRequests;
    if (signIn == SignIn::Never) return;
    // The outcome is fixed at the request; changing `signIn` during the delay affects only later
    // requests.
    bool success = signIn == SignIn::Succeed;
    PostAfter(signInDelay, [this, success, done = std::move(done)] {
        // Set before `done`, so a callback that asks IsAuthenticated sees the new state. A failed
        // answer also ends an earlier sign-in.
        signedIn = success;
        if (done) done(success);
    });
}

void LocalGameServices::ReportProgress(const std::string& id, double progress, Done done) {
    reports.push_back({id, progress, 0, false});
    if (done) PostAfter(0, [done] { done(true); });
}

void LocalGameServices::IncrementAchievement(const std::string& id, int steps, Done done) {
    reports.push_back({id, 0, steps, true});
    if (done) PostAfter(0, [done] { done(true); });
}

void LocalGameServices::LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) {
    if (done) PostAfter(0, [done] { done({}); });
}

void LocalGameServices::LoadAchievementDescriptions(std::function<void(std::vector<AchievementDescription>)> done) {
    if (done) PostAfter(0, [done] { done({}); });
}
