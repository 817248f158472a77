// The list parts of the widget kit: the touch a drag end still carries, scroll
// bars kept in step with their list and scrolling it, and the endless list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEndlessList.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "support/UISceneTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Records what the touch looked like when its drag ended.
class DragEndProbe : public engine::Component, public engine::UIEventHandler {
public:
    bool pressedAtEnd = false;
    Vec2 movedAtEnd;
    int ends = 0;
    bool HandlesDrag() const override { return true; }
    void OnDragEnd() override {
        ++ends;
        pressedAtEnd = engine::UICamera::currentTouch().pressed;
        movedAtEnd = engine::UICamera::currentTouch().totalDelta;
    }
};

// A horizontal list clipped to 400x100 whose content is
// ten 100-pixel widgets from x = -200 to 800.
class UIListKit : public test::UISceneTest {
protected:
    engine::Object* list = nullptr;
    engine::Object* content = nullptr;
    engine::UIScrollView* view = nullptr;
    void SetUp() override {
        UISceneTest::SetUp();
        list = Child("List", root);
        auto* panel = list->AddComponent<engine::UIPanel>();
        panel->clipping = true;
        panel->clipSize = {400, 100};
        view = list->AddComponent<engine::UIScrollView>();
        content = Child("Content", list, {-150, 0, 0});
        for (int i = 0; i < 10; ++i) Widget(engine::Format("{0:00}", i), content, {i * 100.0f, 0, 0}, 100, 80);
        Step();
    }
};

TEST_F(UIListKit, DragEndStillCarriesTheReleasingTouch) {
    auto* probe = list->AddComponent<DragEndProbe>();
    Drag(ScreenOf(10, 0), ScreenOf(-50, 0));
    ASSERT_EQ(probe->ends, 1);
    EXPECT_TRUE(probe->pressedAtEnd);
    EXPECT_EQ(probe->movedAtEnd, Vec2(-60, 0));
    EXPECT_FALSE(engine::UICamera::currentTouch().pressed);  // released once the drag end is through
}

TEST_F(UIListKit, ScrollBarFollowsTheListAndScrollsIt) {
    // A 200-pixel track under the list; the content is 1000 wide in a 400 clip, so the thumb is 80.
    engine::Object* track = Child("Bar", root, {0, -200, 0});
    auto* trackWidget = track->AddComponent<engine::UIWidget>();
    trackWidget->width = 200;
    trackWidget->height = 20;
    auto* bar = track->AddComponent<engine::UIScrollBar>();
    bar->direction = engine::UIScrollBarDirection::Horizontal;
    engine::UIWidget* thumb = Widget("Thumb", track, {}, 20, 20);
    bar->foreground = engine::Ref<engine::Object>(thumb->object());
    view->horizontalScrollBar = engine::Ref<engine::UIScrollBar>(bar);
    int finished = 0, changes = 0;
    bar->onDragFinished.Add([&] { ++finished; });
    bar->onChange.Add([&] { ++changes; });
    Step();
    EXPECT_NEAR(bar->barSize(), 0.4f, 1e-4f);
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
    EXPECT_EQ(thumb->width, 80);
    EXPECT_NEAR(thumb->object()->localPosition.x, -60, 0.01f);  // the track's left end

    view->MoveRelative({-300, 0, 0});  // half way: 300 of 600 scrollable pixels
    Step();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(thumb->object()->localPosition.x, 0, 0.01f);

    // Dragging the thumb 60 pixels right covers half the remaining travel of 120.
    Drag(ScreenOf(0, -200), ScreenOf(60, -200));
    EXPECT_NEAR(bar->value(), 1.0f, 1e-3f);
    EXPECT_NEAR(view->DragAmount().x, 1.0f, 1e-3f);
    EXPECT_NEAR(list->localPosition.x, -600, 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(changes, 0);

    view->SetDragAmount(0, -1);
    EXPECT_NEAR(list->localPosition.x, 0, 0.01f);
}

TEST_F(UIListKit, EndlessListWrapsEntriesAroundTheCentre) {
    // Five entries 100 apart: a 500-pixel ring around the clip region's centre.
    for (int i = 5; i < 10; ++i) engine::Destroy(content->Find(engine::Format("{0:00}", i)));
    Step();
    content->localPosition = {};
    auto* endless = content->AddComponent<engine::UIEndlessList>();
    Step();
    EXPECT_FALSE(view->restrictWithinPanel);
    auto x = [&](int i) { return content->Find(engine::Format("{0:00}", i))->localPosition.x; };
    // Laid out from the origin, then the far ones wrap behind: 0, 100, 200, -200, -100.
    EXPECT_EQ(std::vector<float>({x(0), x(1), x(2), x(3), x(4)}), std::vector<float>({0, 100, 200, -200, -100}));

    view->MoveRelative({-260, 0, 0});  // the centre now looks at content x = 260
    EXPECT_TRUE(endless->WrapContent());
    EXPECT_EQ(std::vector<float>({x(0), x(1), x(2), x(3), x(4)}), std::vector<float>({500, 100, 200, 300, 400}));

    // A drag past every entry never springs back: there is no end.
    Drag(ScreenOf(10, 0), ScreenOf(-390, 0));
    StepSeconds(1);
    EXPECT_LT(list->localPosition.x, -600);
    EXPECT_FALSE(endless->WrapContent());  // wrapped every frame already
}

}  // namespace
