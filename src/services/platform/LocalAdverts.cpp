#include "services/platform/LocalAdverts.h"

#include <utility>

#include "services/platform/LocalAdvertPanel.h"
#include "services/platform/MainThreadAnswer.h"

namespace {

LocalAdverts& StandIn() {
    static LocalAdverts standIn;
    return standIn;
}
AdvertPlatform* g_current = nullptr;
using platform::PostAfter;

// One loaded advert of the stand-in. Events are looked up when they fire, so
// handlers cleared in the meantime are not called.
class LocalRewardedAdvert : public RewardedAdvert, public std::enable_shared_from_this<LocalRewardedAdvert> {
public:
    // The advert must be held by a shared_ptr: `Show` takes weak_from_this, and without an owner
    // that pointer is empty and no event would fire.
    LocalRewardedAdvert(LocalAdverts& owner, std::string unit)
        : owner(owner), ownerAlive(owner.lifetime), unit(std::move(unit)) {}

    std::string GetResponseInfo() const override { return "local stand-in, unit " + unit; }
    bool CanShowAd() const override { return !shown && !destroyed; }
    void Destroy() override {
        if (destroyed) return;
        destroyed = true;
        if (!ownerAlive.expired()) ++owner.destroyed;
    }

    void Show(std::function<void(const AdReward&)> onReward) override {
        if (!CanShowAd() || ownerAlive.expired()) return;
        shown = true;
        ++owner.shows;
        std::weak_ptr<LocalRewardedAdvert> weak = weak_from_this();
        // Wraps one handler by its member pointer and holds the advert weakly, so a pending event
        // does not keep alive an advert the game let go.
        auto fire = [weak](auto member) {
            return [weak, member] {
                if (auto ad = weak.lock(); ad && (*ad).*member) ((*ad).*member)();
            };
        };
        // The expiry test must come first: `this` may be used only while the advert still exists.
        auto reward = [this, weak, onReward = std::move(onReward)] {
            if (weak.expired() || ownerAlive.expired()) return;
            ++owner.rewards;
            if (onReward) onReward(AdReward{"Reward", 1});
        };
        const float t = owner.showSeconds;
        switch (owner.show) {
            // The advert counts as shown even here, so it cannot be tried again. The return skips
            // the closed event below.
            case LocalAdverts::Show::FailToOpen: {
                AdError error{owner.showError};
                PostAfter(0, [weak, error] {
                    if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(error);
                });
                return;
            }
            case LocalAdverts::Show::Panel:
                PostAfter(0, fire(&RewardedAdvert::OnAdFullScreenContentOpened));
                PostAfter(0, fire(&RewardedAdvert::OnAdImpressionRecorded));
                // The reward runs inside the panel's close and the closed event is posted after
                // it, so the game hears of the reward first.
                LocalAdvertPanel::Open(t, [reward, closed = fire(&RewardedAdvert::OnAdFullScreenContentClosed)] {
                    reward();
                    PostAfter(0, closed);
                });
                return;
            case LocalAdverts::Show::Complete:
                PostAfter(0, fire(&RewardedAdvert::OnAdFullScreenContentOpened));
                // With showSeconds at 4, opened comes on the next frame, and the reward and the
                // closed event fall due together 4 seconds after the call.
                PostAfter(t, reward);
                break;
            case LocalAdverts::Show::PaidThenClose:
                PostAfter(0, fire(&RewardedAdvert::OnAdFullScreenContentOpened));
                PostAfter(t, [weak] {
                    if (auto ad = weak.lock(); ad && ad->OnAdPaid) ad->OnAdPaid(1000, "USD");
                });
                break;
            case LocalAdverts::Show::CloseWithoutReward:
                PostAfter(0, fire(&RewardedAdvert::OnAdFullScreenContentOpened));
                break;
        }
        PostAfter(t, fire(&RewardedAdvert::OnAdFullScreenContentClosed));
    }

private:
    LocalAdverts& owner;
    std::weak_ptr<int> ownerAlive;
    std::string unit;
    bool shown = false;
    bool destroyed = false;
};

}  // namespace

AdvertPlatform& AdvertPlatform::Current() { return g_current ? *g_current : StandIn(); }

void AdvertPlatform::SetCurrent(AdvertPlatform* platform) { g_current = platform; }

void LocalAdverts::Initialize(std::function<void()> done) {
    ++initializations;
    PostAfter(0, std::move(done));
}

void LocalAdverts::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadDone done) {
    // Recorded before any early return, so a load that gets no answer still shows up in `loads`.
    loads.push_back({adUnitId, configuration.tagForChildDirectedTreatment});
    if (load == Load::Never || !done) return;
    if (load == Load::Fail) {
        // The closure owns the error, so the pointer given to `done` is good only during that
        // call.
        PostAfter(loadSeconds, [done = std::move(done), error = AdError{loadError}] { done(nullptr, &error); });
        return;
    }
    auto ad = std::make_shared<LocalRewardedAdvert>(*this, adUnitId);
    PostAfter(loadSeconds, [done = std::move(done), ad] { done(ad, nullptr); });
}
