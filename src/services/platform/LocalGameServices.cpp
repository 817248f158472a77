#include "services/platform/LocalGameServices.h"

#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

namespace {

LocalGameServices& StandIn() {
    static LocalGameServices standIn;
    return standIn;
}
GameServicesPlatform* g_current = nullptr;

// Runs `call` on the main thread once `delay` seconds of game time have passed.
struct DelayedAnswer {
    double due;
    std::function<void()> call;
    void operator()() const {
        engine::Engine* now = engine::Engine::Current();
        if (!now) return;
        if (now->time + 1e-6 >= due) call();
        else now->Post(*this);  // not yet: look again next frame
    }
};

void PostAfter(float delay, std::function<void()> call) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    e->Post(DelayedAnswer{e->time + delay, std::move(call)});
}

}  // namespace

GameServicesPlatform& GameServicesPlatform::Current() { return g_current ? *g_current : StandIn(); }

void GameServicesPlatform::SetCurrent(GameServicesPlatform* platform) { g_current = platform; }

void LocalGameServices::Authenticate(Done done) {
    ++authenticationRequests;
    if (signIn == SignIn::Never) return;
    bool success = signIn == SignIn::Succeed;
    PostAfter(signInDelay, [this, success, done = std::move(done)] {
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
