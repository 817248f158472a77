/*
 * Start sets up the screen and launches a routine that runs across frames, while the animation and
 * the delayed sound go on beside it. The routine first waits for the sign-in, then fills the gauge
 * on a timer, and only then asks the engine for the scene, so the gauge shows elapsed time and not
 * load progress. Gauge and label are written together, and references that are unset are skipped.
 */
#include "core/UILoadingBar.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/Random.h"
#include "engine/base/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "services/platform/GameServicesPlatform.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(UILoadingBar);

namespace {

constexpr float kSignInWaitSeconds = 3.0f;
constexpr float kRunOnSeconds = 1.5f;
constexpr int kMaxDisplayWidth = 1280;
constexpr uint64_t kSoundDelaySamples = 5000;

bool SignedIn() { return GameServicesPlatform::Current().IsAuthenticated(); }

}  // namespace

void UILoadingBar::Describe(engine::Fields& f) {
    f("LoadingSceneName", &UILoadingBar::LoadingSceneName);
    f("gaugebar", &UILoadingBar::gaugebar);
    f("percent", &UILoadingBar::percent);
    f("actor", &UILoadingBar::actor);
    f("targetSound", &UILoadingBar::targetSound);
}

void UILoadingBar::Start() {
    // A sprite's own "type" key is taken by the component's type in content, so the gauge is made a fill here.
    if (engine::UISprite* g = gaugebar.get()) g->type = engine::UISpriteType::Filled;
    LoadNewScene(LoadingSceneName);
    if (Actor_Base* a = actor.get()) a->PlayAnimation("Tea");
    PlayStartSound();

    // The height is scaled by the same factor as the width, so the aspect ratio stays: 1920 x 1080
    // becomes 1280 x 720.
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w > kMaxDisplayWidth)
        engine::Screen::SetSize(kMaxDisplayWidth,
                                static_cast<int>(static_cast<float>(h) / static_cast<float>(w) * kMaxDisplayWidth));
    else
        engine::Screen::SetSize(w, h);
}

void UILoadingBar::LoadNewScene(std::string sceneName) { StartRoutine(IE_LoadScene(std::move(sceneName))); }

// The cast cuts the fraction off, so 0.239 shows "23%" and "100%" appears only once the gauge is
// full.
std::string UILoadingBar::PercentText(float gauge) { return std::to_string(static_cast<int>(gauge * 100.0f)) + "%"; }

void UILoadingBar::ShowGauge(float gauge) {
    if (engine::UISprite* g = gaugebar.get()) g->SetFillAmount(gauge);
    if (engine::UILabel* p = percent.get()) p->text = PercentText(gauge);
}

// The name is taken by value because it has to live in the routine's own frame until the load,
// many frames later.
engine::Routine UILoadingBar::IE_LoadScene(std::string sceneName) {
    const float cap = engine::Random::Range(0.1f, 0.3f);
    float t = 0.0f;
    while (!SignedIn()) {
        t += engine::Time::deltaTime();
        // Without a sign-in the launch goes on anyway; a player already signed in skips this loop
        // entirely.
        if (t > kSignInWaitSeconds) break;
        ShowGauge(std::min(cap, t));
        co_await engine::NextFrame();
    }
    // Counts seconds from the cap up to 1.5, which takes about 1.2 to 1.4 s. The last step may
    // overshoot, hence the limit to a full gauge.
    for (float m = cap; m < kRunOnSeconds;) {
        m += engine::Time::deltaTime();
        ShowGauge(std::min(m / kRunOnSeconds, 1.0f));
        co_await engine::NextFrame();
    }

    // Only this screen's own cameras stop drawing once the load is done; the
    // new scene's cameras are never touched.
    std::vector<engine::Ref<engine::Camera>> ownCameras;
    // Collected before the load begins, so the list cannot pick up cameras of the new scene; held
    // as references because a camera may be gone by the time the load is done.
    for (engine::Camera* camera : engine::Camera::allCameras()) ownCameras.emplace_back(camera);
    std::shared_ptr<engine::AsyncLoad> load = engine::Engine::Get().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await engine::NextFrame();
    for (const engine::Ref<engine::Camera>& camera : ownCameras)
        if (camera) camera->SetEnabled(false);
}

void UILoadingBar::PlayStartSound() {
    if (engine::AudioSource* sound = targetSound.get()) sound->PlayDelayedSamples(kSoundDelaySamples);
}
