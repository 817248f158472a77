// The yes/no popup and the pick-up label pool on the game's templates.
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UILabel.h"
#include "screens/ScreenTestSupport.h"

namespace {

using screentest::ScreenTest;

class YesNo : public ScreenTest {
protected:
    // Looks at the panel's own object, which is switched on and off as the popup opens and closes;
    // the component itself stays reachable through yesNo.
    bool Open() const { return yesNo->panel->object()->activeSelf(); }
    int yes = 0, no = 0;
    void Ask(float delay, bool withNo = true) {
        // A lambda with a capture and nullptr have no common type, so the lambda is wrapped in
        // std::function first. With withNo false the popup receives an empty function, which it
        // must not call.
        yesNo->ShowUI("Rest now?", "voza_c", [this] { ++yes; }, withNo ? std::function<void()>([this] { ++no; }) : nullptr,
                      delay);
    }
};

// The half second counts from the call to ShowUI, not from the moment the popup appears. With a
// delay of 1.5 s the popup has been visible for only about 0.1 s at 1.6 s, yet the tap is taken.
TEST_F(YesNo, AnswersNeedMoreThanHalfASecond) {
    struct Tap { float at; bool yesButton; int yes, no; };
    struct Case { std::string what; float delay; std::vector<Tap> taps; };
    // The tap at 0.8 s in the first case checks that an answered popup ignores further taps while
    // it closes. The expected counts are totals, so yes stays at 1.
    const Case cases[] = {
        {"too early, then taken once", 0, {{0.4f, true, 0, 0}, {0.6f, true, 1, 0}, {0.8f, true, 1, 0}}},
        {"no runs the no action", 0, {{0.6f, false, 0, 1}}},
        {"a start delay: the first tap on the shown popup counts", 1.5f, {{1.6f, true, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture and one popup, so the counters start again here and the tap
        // times are offsets from Now().
        yes = no = 0;
        const float from = Now();
        Ask(c.delay);
        for (const Tap& t : c.taps) {
            At(from + t.at);
            if (t.yesButton) yesNo->OnSelectYes();
            else yesNo->OnSelectNo();
            EXPECT_EQ(yes, t.yes);
            EXPECT_EQ(no, t.no);
        }
        // Leaves time for the popup to close, which also gives the next case a closed one to start
        // from.
        At(Now() + 0.6f);
        EXPECT_FALSE(Open());
    }
}

TEST_F(YesNo, ShowsTheQuestionAndPortrait) {
    Ask(1.5f, false);
    At(1.0f);
    EXPECT_FALSE(Open());
    At(1.6f);
    // Stops the test if the popup is not up, as the lookups below use its children without a null
    // check.
    ASSERT_TRUE(Open());
    engine::Object* board = yesNo->panel->object();
    EXPECT_EQ(board->Find("label")->GetComponent<engine::UILabel>()->text, "Rest now?");
    auto* icon = board->Find("icon")->GetComponent<engine::UISprite>();
    EXPECT_EQ(icon->spriteName, "voza");
    EXPECT_EQ(icon->atlas, "Prefabs/UI/UI Character Atlas");
    yesNo->OnSelectNo();  // no action given: only closes
    At(2.2f);
    EXPECT_FALSE(Open());
    EXPECT_EQ(yes, 0);
}

// Without the tables the request is dropped as a whole: no popup, and no action kept for later.
// The tap comes at 1 s, past the half-second wait, so that wait cannot be what blocks it.
TEST_F(YesNo, NothingWithoutTables) {
    TableData::instance = nullptr;
    Ask(0);
    At(1);
    EXPECT_FALSE(Open());
    yesNo->OnSelectYes();
    EXPECT_EQ(yes, 0);
}

class Labels : public ScreenTest {
protected:
    // The index is not checked; it must be below the pool size, which the first test asserts to be
    // 4.
    engine::Object* Entry(int i) const { return labels->itemList[i].get(); }
    std::string Text(int i) const { return Entry(i)->Find("Tween/label")->GetComponent<engine::UILabel>()->text; }
    bool IconShown(int i) const { return Entry(i)->Find("Tween/icon")->activeSelf(); }
    engine::Color Colour(int i) const { return Entry(i)->Find("Tween/label")->GetComponent<engine::UILabel>()->color; }
};

// Each call takes the entry at curIndex and moves the index on, going back to 0 after the last
// entry.
TEST_F(Labels, PoolIsUsedInTurnWithItsTexts) {
    ASSERT_EQ(labels->itemList.size(), 4u);
    labels->OnItemGet(nullptr, 100109, 2, {}, true);   // green grade, icon asked for
    labels->OnItemGet(nullptr, 100101, 1, {}, false);
    labels->OnWoodGet(nullptr, 3, {});
    labels->OnSilverGet(nullptr, 5, {});
    EXPECT_EQ(Text(0), "Mushroom +2");
    EXPECT_TRUE(IconShown(0));
    EXPECT_EQ(Colour(0), (engine::Color{0.7f, 1, 0.5f, 1}));
    EXPECT_EQ(Text(1), "Potato +1");
    EXPECT_FALSE(IconShown(1));
    EXPECT_EQ(Text(2), "Wood +3");
    EXPECT_EQ(Text(3), "Silver +5");
    // No frame passes between the calls, so all four labels are still showing when the fifth call
    // takes the first one back.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Entry(i)->activeSelf()) << i;

    // A reused entry keeps what the new call does not set. The text and the icon are replaced, but
    // the green from the mushroom stays.
    labels->OnHPGet(nullptr, 12, {});                  // the fifth reuses the first label
    EXPECT_EQ(labels->curItem.get(), Entry(0));
    EXPECT_EQ(Text(0), "Hunger +12");
    EXPECT_FALSE(IconShown(0));
    EXPECT_EQ(Colour(0), (engine::Color{0.7f, 1, 0.5f, 1}));  // the colour the last item left

    // The index goes from 1 to 2 although the id is unknown, so entry 1 is skipped and keeps its
    // old text.
    labels->OnItemGet(nullptr, 999999, 1, {}, true);   // not an item: moves on, shows nothing
    EXPECT_EQ(labels->curIndex, 2);
    EXPECT_EQ(Text(1), "Potato +1");
}

TEST_F(Labels, LabelSitsOverTheSourcePlusTheOffset) {
    engine::Object* cam = Make("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    // Half the view height is 3.6 units, so 7.2 units span the screen; at 100 pixels per unit that
    // is a height of 720 pixels.
    cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
    engine::Object* mushroom = Make("Mushroom");
    mushroom->localPosition = {1, 0, 0};  // 100 screen pixels right of the centre
    // Only x and y follow the source. The entry's own depth is read beforehand to show that
    // neither the mushroom nor the offset changes it.
    const float z = Entry(0)->localPosition.z;
    labels->OnItemGet(mushroom, 100109, 1, {0, 30, 0}, false);
    EXPECT_NEAR(Entry(0)->localPosition.x, 100, 0.5f);
    EXPECT_NEAR(Entry(0)->localPosition.y, 30, 0.5f);
    EXPECT_FLOAT_EQ(Entry(0)->localPosition.z, z);
}

// The empty list has to be noticed before an entry is fetched, as there is no element 0 to read;
// the index must not move either.
TEST_F(Labels, AnEmptyPoolShowsNothing) {
    labels->itemList.clear();
    labels->OnItemGet(nullptr, 100109, 2, {}, true);
    labels->OnWoodGet(nullptr, 3, {});
    EXPECT_EQ(labels->curIndex, 0);
    EXPECT_EQ(labels->curItem.get(), nullptr);
}

}  // namespace
