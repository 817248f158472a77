#pragma once
// The game's link to the advertising service: five kinds of rewarded advert,
// each loaded only when the player asks for it from the store screen, shown
// once ready (polled for at most 10 s) and paid 0.3 s after it closed with
// its reward earned. Placed in the launch scene and kept across scene
// changes; the store screen reaches it through `instance`.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class RewardedAdvert;

// The five rewarded adverts, in the store's order of payouts.
enum class AdKind { Energy, Wood, Letter, IceCream, Silver };

class GoogleAdsManager : public engine::Component {
public:
    // The live manager; cleared when it is destroyed.
    static GoogleAdsManager* instance;

    static constexpr double kRequestInterval = 7.0;  // seconds between accepted requests of one kind
    static constexpr float kReadyTimeout = 10.0f;    // seconds a request waits for its advert
    static constexpr float kRewardDelay = 0.3f;      // seconds from the close to the payout
    static constexpr float kFailedDelay = 0.2f;      // seconds from a failed open to its caption

    // Held adverts, one per kind: filled by a successful load, destroyed at the next load of the kind.
    std::shared_ptr<RewardedAdvert> energyRewardedAd, woodRewardedAd, letterRewardedAd, IceCreamRewardedAd,
        silverRewardedAd;
    // Local-clock ticks of the last accepted request of each kind; 0 at start.
    int64_t lastEnergyTime = 0, lastWoodTime = 0, lastLetterTime = 0, lastIceCreamTime = 0, lastSilverTime = 0;
    // Configured ad unit identifiers of the advertising account, one per kind.
    std::string energyAdUnitId = "local-rewarded-energy";
    std::string woodAdUnitId = "local-rewarded-wood";
    std::string letterAdUnitId = "local-rewarded-letter";
    std::string iceCreamAdUnitId = "local-rewarded-icecream";
    std::string silverAdUnitId = "local-rewarded-silver";

    void Awake() override;
    void Start() override;      // IE_LoadAds
    void OnDestroy() override;  // drops every advert and its handlers

    // The store screen's requests. A request within 7 s of the last accepted
    // one of its kind, or while one of its kind still waits, shows caption
    // 2564 and loads nothing.
    void RequestEnergyRewardAD() { Request(AdKind::Energy); }
    void RequestWoodRewardAD() { Request(AdKind::Wood); }
    void RequestLetterRewardAD() { Request(AdKind::Letter); }
    void RequestIceCreamRewardAD() { Request(AdKind::IceCream); }
    void RequestSilverRewardAD() { Request(AdKind::Silver); }
    void Request(AdKind kind);

    // Whether a request of the kind is waiting for its advert.
    bool IsRequestPending(AdKind kind) const { return state[Index(kind)].pending; }
    std::shared_ptr<RewardedAdvert>& HeldAd(AdKind kind);
    int64_t& LastRequestTime(AdKind kind);

    // Empty hooks around a shown advert.
    void PauseGame() {}
    void ResumeGame() {}

    static void Describe(engine::Fields& f);

private:
    struct KindState {
        bool pending = false;                 // a request routine polls for this kind
        std::weak_ptr<RewardedAdvert> shown;  // the advert of this kind on screen
        bool bEarnedReward = false;           // that advert's reward callback came
    };
    KindState state[5];
    static int Index(AdKind kind) { return static_cast<int>(kind); }

    engine::Routine IE_LoadAds();
    engine::Routine IE_RequestRewardAD(AdKind kind);
    engine::Routine IE_Reward(AdKind kind);
    engine::Routine IE_ShowFailedUI();
    void LoadAd(AdKind kind);
    void RegisterEventHandlers(AdKind kind, const std::shared_ptr<RewardedAdvert>& ad);
    void ShowAd(AdKind kind, const std::shared_ptr<RewardedAdvert>& ad);
    const std::string& AdUnitId(AdKind kind) const;
    void DropAd(std::shared_ptr<RewardedAdvert>& ad);
};

// A second advert component beside the first; it does nothing and nothing calls it.
class FallbackAdsManager : public engine::Component {
public:
    static FallbackAdsManager* instance;
    bool bInitialzed = false;  // never set

    void Awake() override;
    void Start() override {}
    void OnDestroy() override;
    void InitAds() {}

    static void Describe(engine::Fields&) {}
};
