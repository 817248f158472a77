#pragma once
// A local stand-in for the advertising service: no network. By default a
// load answers after about a second and the advert shows as a plain
// full-screen panel that closes on a tap or by itself after a few seconds,
// with its reward. Tests script the other answers and read what was asked.
#include <memory>
#include <string>
#include <vector>

#include "services/platform/AdvertPlatform.h"

class LocalAdverts : public AdvertPlatform {
public:
    enum class Load {
        Succeed,  // an advert after loadSeconds
        Fail,     // the error loadError after loadSeconds
        Never,    // no answer at all
    };
    enum class Show {
        Panel,               // the full-screen panel: a tap or showSeconds closes it, with the reward
        Complete,            // opened, rewarded and closed showSeconds later
        CloseWithoutReward,  // opened and closed showSeconds later, no reward
        PaidThenClose,       // opened, a paid event, closed showSeconds later, no reward
        FailToOpen,          // the failed-to-open event with showError
    };
    Load load = Load::Succeed;
    float loadSeconds = 1.0f;            // game seconds before a load answers
    std::string loadError = "No fill.";
    Show show = Show::Panel;
    float showSeconds = 4.0f;            // game seconds the advert stays up
    std::string showError = "The advert could not be shown.";

    // What was asked, in order.
    int initializations = 0;
    RequestConfiguration configuration;  // the last configuration applied
    struct LoadRecord {
        std::string adUnitId;
        bool childDirected = false;      // the configuration at the time of the load
    };
    std::vector<LoadRecord> loads;
    int shows = 0;                       // adverts shown
    int destroyed = 0;                   // adverts destroyed
    int rewards = 0;                     // reward callbacks given

    void Initialize(std::function<void()> done) override;
    void SetRequestConfiguration(const RequestConfiguration& c) override { configuration = c; }
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadDone done) override;

    // Adverts may outlive the stand-in (a test's own ends before its engine); they look here first.
    const std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
