/*
 * Loads, shows and pays out rewarded adverts, with one slot and one state record per kind. Request
 * checks the interval and the pending flag, then starts IE_RequestRewardAD, which calls LoadAd and
 * polls the slot each frame until the advert can be shown or the time is up. The platform answers
 * through callbacks: the load callback fills the slot, the reward callback sets the earned flag,
 * and the close handler reads that flag and starts the payout. The reward must therefore come
 * before the close to be paid.
 */
#include "services/GoogleAdsManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "screens/UICashShop.h"
#include "services/platform/AdvertPlatform.h"

ENGINE_COMPONENT(GoogleAdsManager);
ENGINE_COMPONENT(FallbackAdsManager);

GoogleAdsManager* GoogleAdsManager::instance = nullptr;
FallbackAdsManager* FallbackAdsManager::instance = nullptr;

namespace {
constexpr int kCaptionLoading = 2563;
constexpr int kCaptionTooSoon = 2564;
constexpr int kCaptionFailed = 2508;
}  // namespace

void GoogleAdsManager::Describe(engine::Fields& f) {
    f("energyAdUnitId", &GoogleAdsManager::energyAdUnitId);
    f("woodAdUnitId", &GoogleAdsManager::woodAdUnitId);
    f("letterAdUnitId", &GoogleAdsManager::letterAdUnitId);
    f("iceCreamAdUnitId", &GoogleAdsManager::iceCreamAdUnitId);
    f("silverAdUnitId", &GoogleAdsManager::silverAdUnitId);
}

void GoogleAdsManager::Awake() {
    instance = this;
    engine::Engine::Get().KeepAcrossLoads(object());
}

void GoogleAdsManager::Start() { StartRoutine(IE_LoadAds()); }

void GoogleAdsManager::OnDestroy() {
    for (AdKind kind : {AdKind::Energy, AdKind::Wood, AdKind::Letter, AdKind::IceCream, AdKind::Silver})
        DropAd(HeldAd(kind));
    // A manager created later may have taken `instance`; its entry must not be wiped.
    if (instance == this) instance = nullptr;
}

// Returns the slot itself, so callers can fill or reset it. Silver leaves the switch and takes the
// last return, which gives every path a result.
std::shared_ptr<RewardedAdvert>& GoogleAdsManager::HeldAd(AdKind kind) {
    switch (kind) {
        case AdKind::Energy: return energyRewardedAd;
        case AdKind::Wood: return woodRewardedAd;
        case AdKind::Letter: return letterRewardedAd;
        case AdKind::IceCream: return IceCreamRewardedAd;
        case AdKind::Silver: break;
    }
    return silverRewardedAd;
}

int64_t& GoogleAdsManager::LastRequestTime(AdKind kind) {
    switch (kind) {
        case AdKind::Energy: return lastEnergyTime;
        case AdKind::Wood: return lastWoodTime;
        case AdKind::Letter: return lastLetterTime;
        case AdKind::IceCream: return lastIceCreamTime;
        case AdKind::Silver: break;
    }
    return lastSilverTime;
}

const std::string& GoogleAdsManager::AdUnitId(AdKind kind) const {
    switch (kind) {
        case AdKind::Energy: return energyAdUnitId;
        case AdKind::Wood: return woodAdUnitId;
        case AdKind::Letter: return letterAdUnitId;
        case AdKind::IceCream: return iceCreamAdUnitId;
        case AdKind::Silver: break;
    }
    return silverAdUnitId;
}

// Its handlers go first, so that nothing it still raises reaches the manager.
void GoogleAdsManager::DropAd(std::shared_ptr<RewardedAdvert>& ad) {
    if (!ad) return;
    ad->ClearHandlers();
    ad->Destroy();
    ad.reset();
}

engine::Routine GoogleAdsManager::IE_LoadAds() {
    engine::Ref<GoogleAdsManager> self(this);
    AdvertPlatform::Current().Initialize([self] {
        if (!self) return;
        RequestConfiguration configuration;
        configuration.tagForChildDirectedTreatment = true;
        AdvertPlatform::Current().SetRequestConfiguration(configuration);
    });
    co_return;
}

void GoogleAdsManager::Request(AdKind kind) {
    const int64_t now = engine::Clock::NowTicks();
    int64_t& stamp = LastRequestTime(kind);
    // The pending flag can outlast the interval: 8 s after a request that is still polling, the 7
    // s have passed but the flag refuses.
    const double since = static_cast<double>(now - stamp) / static_cast<double>(engine::kTicksPerSecond);
    // One request of a kind at a time: a second one would poll the same slot.
    if (since < kRequestInterval || state[Index(kind)].pending) {
        UICashShop::ShowStoreCaption(kCaptionTooSoon, 2);
        return;
    }
    // Stamped before the outcome is known, so a request whose load fails or times out uses up its
    // interval too.
    stamp = now;
    StartRoutine(IE_RequestRewardAD(kind));
}

engine::Routine GoogleAdsManager::IE_RequestRewardAD(AdKind kind) {
    KindState& s = state[Index(kind)];
    // Both ways out of this routine clear the flag; leaving it set would block the kind for good.
    s.pending = true;
    UICashShop::ShowStoreCaption(kCaptionLoading, 3);
    LoadAd(kind);
    float elpasedTime = 0;
    co_await engine::NextFrame();
    while (true) {
        elpasedTime += engine::Time::deltaTime();
        // Read again each frame, as the load callback fills the slot at some later time. The copy
        // keeps the advert alive through the ShowAd call.
        std::shared_ptr<RewardedAdvert> ad = HeldAd(kind);
        // Ready comes before giving up: an advert ready at the 10th second still shows.
        if (ad && ad->CanShowAd()) {
            s.pending = false;
            PauseGame();
            ShowAd(kind, ad);
            co_return;
        }
        // Giving up is silent. An advert that loads later still lands in the slot, but this
        // routine no longer shows it, and the next load of the kind drops it.
        if (elpasedTime >= kReadyTimeout) break;
        co_await engine::NextFrame();
    }
    s.pending = false;
}

void GoogleAdsManager::LoadAd(AdKind kind) {
    // The old advert goes first, so the polling cannot pick it up in place of the new one.
    DropAd(HeldAd(kind));
    engine::Log::Info("Loading the rewarded ad.");
    engine::Ref<GoogleAdsManager> self(this);
    AdvertPlatform::Current().LoadRewardedAd(
        AdUnitId(kind), AdRequest{}, [self, kind](std::shared_ptr<RewardedAdvert> ad, const AdError* error) {
            if (!ad || error) {
                engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string("none")));
                return;
            }
            // With the manager gone no slot can own the advert, so it is destroyed here.
            if (!self) {
                ad->Destroy();
                return;
            }
            engine::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo());
            // A late answer may find another advert of the kind held.
            self->DropAd(self->HeldAd(kind));
            self->HeldAd(kind) = ad;
            self->RegisterEventHandlers(kind, ad);
        });
}

void GoogleAdsManager::ShowAd(AdKind kind, const std::shared_ptr<RewardedAdvert>& ad) {
    KindState& s = state[Index(kind)];
    // A weak reference marks the advert on screen; the slot stays the owner. Resetting the flag
    // keeps a reward left from an earlier advert from paying for this one.
    s.shown = ad;
    s.bEarnedReward = false;
    engine::Ref<GoogleAdsManager> self(this);
    std::weak_ptr<RewardedAdvert> weak = ad;
    ad->Show([self, kind, weak](const AdReward& reward) {
        engine::Log::Info(engine::Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type,
                                         reward.amount));
        if (!self) return;
        KindState& st = self->state[Index(kind)];
        // Two expired weak pointers both lock to null and would compare equal, so expiry is tested
        // first.
        if (!weak.expired() && st.shown.lock() == weak.lock()) st.bEarnedReward = true;
    });
}

void GoogleAdsManager::RegisterEventHandlers(AdKind kind, const std::shared_ptr<RewardedAdvert>& ad) {
    engine::Ref<GoogleAdsManager> self(this);
    // Used just for comparing identities. A shared pointer captured in the advert's own handlers
    // would keep it alive in a cycle.
    RewardedAdvert* raw = ad.get();
    // A paid event only reports the revenue; the reward callback alone earns.
    ad->OnAdPaid = [](int64_t value, const std::string& currency) {
        engine::Log::Info(engine::Format("Rewarded ad paid {0} {1}.", value, currency));
    };
    ad->OnAdImpressionRecorded = [] { engine::Log::Info("Rewarded ad recorded an impression."); };
    ad->OnAdClicked = [] { engine::Log::Info("Rewarded ad was clicked."); };
    ad->OnAdFullScreenContentOpened = [] { engine::Log::Info("Rewarded ad full screen content opened."); };
    ad->OnAdFullScreenContentClosed = [self, kind, raw] {
        engine::Log::Info("Rewarded ad full screen content closed.");
        if (!self) return;
        KindState& s = self->state[Index(kind)];
        if (s.shown.lock().get() != raw) return;  // only the shown advert's own close reads its flag
        // The flag is copied and `shown` cleared before the payout starts, so a repeated close
        // event fails the test above and pays nothing.
        const bool earned = s.bEarnedReward;
        s.bEarnedReward = false;
        s.shown.reset();
        if (earned) self->StartRoutine(self->IE_Reward(kind));
    };
    ad->OnAdFullScreenContentFailed = [self](const AdError& error) {
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        if (self) self->StartRoutine(self->IE_ShowFailedUI());
    };
}

// The kind travels by value from the request to here, so adverts of different kinds each pay their
// own reward.
engine::Routine GoogleAdsManager::IE_Reward(AdKind kind) {
    co_await engine::Wait(kRewardDelay);
    UICashShop::Payout(kind);
}

engine::Routine GoogleAdsManager::IE_ShowFailedUI() {
    co_await engine::Wait(kFailedDelay);
    UICashShop::ShowStoreCaption(kCaptionFailed, 2);
}

void FallbackAdsManager::Awake() {
    instance = this;
    engine::Engine::Get().KeepAcrossLoads(object());
}

void FallbackAdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
