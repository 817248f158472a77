// The rewarded advert's path from a store entry's yes to the payout, against
// the local advert stand-in: loading, polling, showing, the reward, the
// close and the payout, with the captions and the save they leave.
//
// With HW_SHOT_DIR set, PanelClosesOnATapAndPaysOnce also writes
// HW_SHOT_DIR/advert_panel.png: the stand-in's advert on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/platform/Drawing.h"
#include "screens/AdvertTestSupport.h"
#include "screens/UICashShop.h"
#include "services/platform/AdvertPlatform.h"

namespace {

using screentest::GameTablesScreenTest;
using Load = LocalAdverts::Load;
using Show = LocalAdverts::Show;

constexpr int kLoading = 2563, kTooSoon = 2564, kFailed = 2508, kEnergyPaid = 2503;

class RewardedAdverts : public GameTablesScreenTest {
protected:
    void SetUp() override {
        GameTablesScreenTest::SetUp();
        if (HasFatalFailure()) return;
        MakeAdsManager();
        adverts.loadSeconds = 1;
        adverts.showSeconds = 2;
    }
    int Energy() const { return save->UserData.forestEnergy; }
    std::vector<std::pair<int, int>> Shown() const { return Captions({kLoading, kTooSoon, kFailed, kEnergyPaid}); }
};

enum class During { Nothing, SecondRequest, SceneChange };  // at 3 s: shown, not yet closed

struct AdvertCase {
    const char* name;
    Load load;
    Show show;
    During during;
    int paid;                                   // forest energy paid
    std::vector<std::pair<int, int>> captions;  // (strip, text id)
};

class AdvertPath : public RewardedAdverts, public testing::WithParamInterface<AdvertCase> {};

TEST_P(AdvertPath, PaysCaptionsAndSaves) {
    const AdvertCase& c = GetParam();
    ASSERT_NE(UICashShop::instance, nullptr);
    adverts.load = c.load;
    adverts.show = c.show;
    engine::LogCapture log;
    UICashShop::instance->OnConfirmBuyEnergy();
    At(3);
    if (c.during == During::SecondRequest) ads->RequestEnergyRewardAD();
    if (c.during == During::SceneChange) {
        engine.Destroy(uiRoot);  // the store screen, the HUD and the captions go
        Step();
        EXPECT_EQ(UICashShop::instance, nullptr);
    }
    At(13);
    EXPECT_EQ(Energy(), c.paid);
    EXPECT_EQ(Shown(), c.captions);
    EXPECT_EQ(adverts.loads.size(), 1u);
    EXPECT_FALSE(ads->IsRequestPending(AdKind::Energy));
    const nlohmann::json user = Stored("UserData");
    if (c.paid) {
        ASSERT_TRUE(user.is_object());
        EXPECT_EQ(user["forestEnergy"], c.paid);  // written at once, not at the next scene change
    } else {
        EXPECT_TRUE(user.is_null());
    }
}

const std::vector<std::pair<int, int>> kLoadingOnly{{2, kLoading}};

INSTANTIATE_TEST_SUITE_P(
    Cases, AdvertPath,
    testing::Values(
        AdvertCase{"Success", Load::Succeed, Show::Complete, During::Nothing, 75, {{2, kLoading}, {2, kEnergyPaid}}},
        AdvertCase{"LoadFailure", Load::Fail, Show::Complete, During::Nothing, 0, kLoadingOnly},
        AdvertCase{"NoAnswerWithin10s", Load::Never, Show::Complete, During::Nothing, 0, kLoadingOnly},
        AdvertCase{"ClosedWithoutReward", Load::Succeed, Show::CloseWithoutReward, During::Nothing, 0, kLoadingOnly},
        AdvertCase{"PaidThenClosedWithoutReward", Load::Succeed, Show::PaidThenClose, During::Nothing, 0, kLoadingOnly},
        AdvertCase{"FailedToOpen", Load::Succeed, Show::FailToOpen, During::Nothing, 0, {{2, kLoading}, {2, kFailed}}},
        AdvertCase{"TwoRequestsWithin7s", Load::Succeed, Show::Complete, During::SecondRequest, 75,
                   {{2, kLoading}, {2, kTooSoon}, {2, kEnergyPaid}}},
        AdvertCase{"SceneChangedBeforeTheClose", Load::Succeed, Show::Complete, During::SceneChange, 75, kLoadingOnly}),
    [](const testing::TestParamInfo<AdvertCase>& info) { return std::string(info.param.name); });

TEST_F(RewardedAdverts, PayoutComesThreeTenthsAfterTheClose) {
    adverts.show = Show::Complete;
    ads->RequestEnergyRewardAD();
    At(1.0f + 2.0f + 0.2f);  // loaded at 1 s, shown at once, closed 2 s later
    EXPECT_EQ(Energy(), 0);
    At(1.0f + 2.0f + 0.35f);
    EXPECT_EQ(Energy(), 75);
    At(12);
    EXPECT_EQ(Energy(), 75);  // once
    EXPECT_EQ(adverts.rewards, 1);
}

TEST_F(RewardedAdverts, EveryKindPaysItsOwnReward) {
    adverts.show = Show::Complete;
    save->UserData.letterCount = 4;
    ads->RequestEnergyRewardAD();
    ads->RequestWoodRewardAD();  // each kind has its own stamp
    ads->RequestLetterRewardAD();
    ads->RequestSilverRewardAD();
    ads->RequestIceCreamRewardAD();
    At(5);
    EXPECT_EQ(save->UserData.forestEnergy, 75);
    EXPECT_EQ(save->UserData.wood, 5);
    EXPECT_EQ(save->UserData.letterCount, 5);
    EXPECT_EQ(save->UserData.silverCoin, 3);
    EXPECT_EQ(save->GetItemCount(UICashShop::kIceCreamItem), 3);
    ASSERT_EQ(adverts.loads.size(), 5u);
    EXPECT_EQ(adverts.loads[0].adUnitId, ads->energyAdUnitId);
    EXPECT_EQ(adverts.loads[4].adUnitId, ads->iceCreamAdUnitId);
    for (const auto& l : adverts.loads) EXPECT_TRUE(l.childDirected) << l.adUnitId;
    EXPECT_EQ(adverts.initializations, 1);
}

TEST_F(RewardedAdverts, RequestIntervalPerKindByTheWallClock) {
    adverts.load = Load::Never;
    ads->RequestEnergyRewardAD();  // the first request of a run is accepted whatever the clock says
    StepSeconds(0.1f);
    clock.AdvanceSeconds(5);
    ads->RequestEnergyRewardAD();  // refused, the stamp stays
    ads->RequestWoodRewardAD();
    EXPECT_EQ(adverts.loads.size(), 2u);
    At(11);  // both gave up
    clock.AdvanceSeconds(2);  // 7 s after the accepted energy request
    ads->RequestEnergyRewardAD();
    EXPECT_EQ(adverts.loads.size(), 3u);
    clock.AdvanceSeconds(-60);  // set back: the stamp lies ahead
    At(22);
    ads->RequestEnergyRewardAD();
    EXPECT_EQ(adverts.loads.size(), 3u);
}

TEST_F(RewardedAdverts, OnlyOneWaitingRequestPerKind) {
    adverts.loadSeconds = 9;  // ready after the second request's 7 s
    adverts.show = Show::Complete;
    ads->RequestEnergyRewardAD();
    At(8);
    clock.AdvanceSeconds(8);
    ads->RequestEnergyRewardAD();  // the first still waits: refused, its advert is not destroyed
    EXPECT_EQ(adverts.loads.size(), 1u);
    EXPECT_EQ(adverts.destroyed, 0);
    At(14);
    EXPECT_EQ(adverts.shows, 1);
    EXPECT_EQ(Energy(), 75);
}

TEST_F(RewardedAdverts, ReadyAtTheLastPollStillShows) {
    adverts.loadSeconds = 9.99f;
    adverts.show = Show::Complete;
    ads->RequestEnergyRewardAD();
    At(15);
    EXPECT_EQ(adverts.shows, 1);
    EXPECT_EQ(Energy(), 75);
}

TEST_F(RewardedAdverts, AFlagLeftFromOneAdvertPaysNoOther) {
    adverts.show = Show::Complete;
    ads->RequestEnergyRewardAD();
    At(4);
    EXPECT_EQ(Energy(), 75);
    adverts.show = Show::CloseWithoutReward;
    ads->RequestWoodRewardAD();
    adverts.show = Show::FailToOpen;
    ads->RequestSilverRewardAD();
    At(8);
    EXPECT_EQ(save->UserData.wood, 0);
    EXPECT_EQ(save->UserData.silverCoin, 0);
    EXPECT_EQ(Energy(), 75);
}

TEST_F(RewardedAdverts, NoAdvertManagerGivesTheFailureCaption) {
    engine.Destroy(ads->object());
    Step();
    EXPECT_EQ(GoogleAdsManager::instance, nullptr);
    UICashShop::instance->OnConfirmBuyWood();
    Step(3);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{2, kFailed}}));
}

TEST_F(RewardedAdverts, DestroyedManagerDropsItsAdvertsAndTheirHandlers) {
    adverts.loadSeconds = 0.5f;
    adverts.show = Show::Complete;
    adverts.showSeconds = 3;
    ads->RequestEnergyRewardAD();
    At(1);  // shown, the close still to come
    std::shared_ptr<RewardedAdvert> held = ads->energyRewardedAd;
    ASSERT_TRUE(held);
    engine.Destroy(ads->object());
    Step();
    EXPECT_EQ(GoogleAdsManager::instance, nullptr);
    EXPECT_FALSE(held->OnAdFullScreenContentClosed);
    EXPECT_EQ(adverts.destroyed, 1);
    At(6);
    EXPECT_EQ(Energy(), 0);
}

// The panel the stand-in shows in the window build: a tap closes it and the advert pays once.
TEST_F(RewardedAdverts, PanelClosesOnATapAndPaysOnce) {
    adverts.show = Show::Panel;
    adverts.showSeconds = 5;
    ads->RequestEnergyRewardAD();
    At(1.2f);
    engine::Object* panel = engine.Find("Local Advert");
    ASSERT_NE(panel, nullptr);
    At(2);
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "advert_panel.png").string()));
    }
    engine::Input::InjectPointer(engine::Input::PointerEvent::Press, {640, 360});
    Step();
    engine::Input::InjectPointer(engine::Input::PointerEvent::Release, {640, 360});
    Step(2);
    EXPECT_EQ(engine.Find("Local Advert"), nullptr);
    At(8);
    EXPECT_EQ(Energy(), 75);
    EXPECT_EQ(adverts.rewards, 1);
}

TEST_F(RewardedAdverts, PanelClosesByItself) {
    adverts.show = Show::Panel;
    adverts.showSeconds = 3;
    ads->RequestEnergyRewardAD();
    At(3.5f);
    EXPECT_NE(engine.Find("Local Advert"), nullptr);
    At(4.5f);
    EXPECT_EQ(engine.Find("Local Advert"), nullptr);
    At(5);
    EXPECT_EQ(Energy(), 75);
}

}  // namespace
