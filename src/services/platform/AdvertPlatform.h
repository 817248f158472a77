#pragma once
// The advertising service as the game sees it: initialisation, the request
// configuration, loading a rewarded advert by ad unit identifier, and the
// loaded advert's show, reward and events. Every answer (load completion,
// reward, event) arrives on the main thread, never inside the call that
// caused it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A failure of the service, with its text form.
struct AdError {
    std::string message;
    std::string ToString() const { return message; }
};

// What a watched advert grants.
struct AdReward {
    std::string type;   // the reward's kind as the service names it
    double amount = 0;  // its amount
};

// A new, empty request for one load.
struct AdRequest {};

// The configuration applied to every later request.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;  // ask for child-directed treatment
};

// A loaded rewarded advert. The game sets the handlers after the load and
// clears them (ClearHandlers) before it lets go of the advert; a handler that
// is not set is skipped.
class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;

    std::function<void(int64_t value, const std::string& currencyCode)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError& error)> OnAdFullScreenContentFailed;

    virtual std::string GetResponseInfo() const = 0;  // the service's description of the answer
    virtual bool CanShowAd() const = 0;              // loaded, not yet shown and not destroyed
    // Shows the advert full-screen; `onReward` comes once the reward is earned.
    virtual void Show(std::function<void(const AdReward& reward)> onReward) = 0;
    virtual void Destroy() = 0;                     // releases it; it can no longer show

    void ClearHandlers() {
        OnAdPaid = nullptr;
        OnAdImpressionRecorded = nullptr;
        OnAdClicked = nullptr;
        OnAdFullScreenContentOpened = nullptr;
        OnAdFullScreenContentClosed = nullptr;
        OnAdFullScreenContentFailed = nullptr;
    }
};

class AdvertPlatform {
public:
    // The advert, or none with the error.
    using LoadDone = std::function<void(std::shared_ptr<RewardedAdvert> ad, const AdError* error)>;
    virtual ~AdvertPlatform() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadDone done) = 0;

    // The platform of this run: the local stand-in unless one is set.
    static AdvertPlatform& Current();
    static void SetCurrent(AdvertPlatform* platform);  // nullptr restores the stand-in
};
