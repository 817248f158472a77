// The centring list: the nearest child with and without drift, the step
// buttons, the page turn of a long drag, inactive children, endless lists,
// and the single-entry centring command.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/ui/UIEndlessList.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "screens/UICenterOnNearest.h"
#include "support/UISceneTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A horizontal list clipped to 200x100 around the origin
// whose grid holds five 80-pixel cards 100 apart, "00" at the centre.
class CenterOn : public test::UISceneTest {
protected:
    engine::Object* list = nullptr;
    engine::Object* cards = nullptr;
    engine::UIScrollView* view = nullptr;
    engine::UIGrid* grid = nullptr;
    UICenterOnNearest* center = nullptr;

    void SetUp() override {
        UISceneTest::SetUp();
        list = Child("List", root);
        auto* panel = list->AddComponent<engine::UIPanel>();
        panel->clipping = true;
        panel->clipSize = {200, 100};
        view = list->AddComponent<engine::UIScrollView>();
        view->dragEffect = engine::UIDragEffect::None;  // no drift unless a case asks for it
        cards = Child("Cards", list);
    }
    // Five cards, on a grid or at their places without one; the centring starts with them.
    void Build(bool withGrid = true, int count = 5) {
        if (withGrid) {
            grid = cards->AddComponent<engine::UIGrid>();
            grid->cellWidth = 100;
            grid->hideInactive = false;  // cards keep their places when one is switched off
        }
        for (int i = 0; i < count; ++i) Widget(engine::Format("{0:00}", i), cards, {i * 100.0f, 0, 0}, 80, 80);
        center = cards->AddComponent<UICenterOnNearest>();
        Step();
    }
    std::string Centred() const { return center->centeredObject() ? center->centeredObject()->name : "none"; }
    void Settle() { StepSeconds(3); }
    // A drag by `dx` screen pixels over `steps` frames, pressed on the centred card.
    void DragBy(float dx, int steps = 8) { Drag(ScreenOf(5, 0), ScreenOf(5 + dx, 0), steps); }
};

TEST_F(CenterOn, StepButtonsTurnOneChildAndCount) {
    Build();
    EXPECT_EQ(Centred(), "00");
    view->MoveRelative({-200, 0, 0});
    center->Recenter(0, 0);
    Settle();
    EXPECT_EQ(Centred(), "02");
    EXPECT_EQ(center->centeredIndex, 2);
    int arrived = 0;
    center->onFinished.Add([&] { ++arrived; });
    center->MoveRight();
    Settle();
    EXPECT_EQ(center->centeredIndex, 3);
    EXPECT_EQ(center->totalChildren, 5);
    EXPECT_EQ(list->localPosition, Vec3(-300, 0, 0));
    EXPECT_EQ(arrived, 1);
    center->MoveLeft();
    Settle();
    EXPECT_EQ(center->centeredIndex, 2);
    EXPECT_EQ(list->localPosition, Vec3(-200, 0, 0));
}

TEST_F(CenterOn, NearestChildAllowsForTheDriftStillToCome) {
    Build();
    struct Case {
        float at;         // list position when the recentre runs
        float momentum;   // virtual pixels per second
        const char* card;
    };
    const Case cases[] = {
        {-130, 0, "01"},      // card 01 is 30 from the centre, 02 70
        {-130, -900, "02"},   // 900 / 9 = 100 more pixels of drift to the left
        {-130, 900, "00"},    // drifting back the other way
        {-150, 0, "01"},      // equal distances: the first walked wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " " << c.momentum);
        view->MoveRelative({c.at - list->localPosition.x, 0, 0});
        view->currentMomentum = {c.momentum, 0, 0};
        center->Recenter(0, 0);
        EXPECT_EQ(Centred(), c.card);
        Settle();
    }
}

TEST_F(CenterOn, FinishedDragsCentreTheNearestCardAndAFlickGoesFurther) {
    Build();
    DragBy(-130);
    Settle();
    EXPECT_EQ(Centred(), "01");
    EXPECT_EQ(list->localPosition, Vec3(-100, 0, 0));

    view->dragEffect = engine::UIDragEffect::MomentumAndSpring;
    DragBy(-130, 2);  // the same distance in two frames keeps a fast momentum
    Settle();
    EXPECT_EQ(Centred(), "03");
    EXPECT_EQ(center->centeredIndex, 3);
}

TEST_F(CenterOn, ALongDragTurnsOneChildEvenWhenItStaysNearest) {
    Build();
    center->nextPageThreshold = 30;
    view->MoveRelative({-200, 0, 0});
    center->Recenter(0, 0);
    Settle();
    DragBy(40);  // card 02 stays nearest, but the drag is longer than 30
    Settle();
    EXPECT_EQ(Centred(), "01");
    DragBy(-40);
    Settle();
    EXPECT_EQ(Centred(), "02");
    DragBy(20);  // too short
    Settle();
    EXPECT_EQ(Centred(), "02");

    for (float none : {0.0f, -30.0f}) {  // no page turns at all
        center->nextPageThreshold = none;
        DragBy(40);
        Settle();
        EXPECT_EQ(Centred(), "02");
    }

    // At the first card of a list that is not endless it stays there.
    center->nextPageThreshold = 30;
    view->MoveRelative({200, 0, 0});
    center->Recenter(0, 0);
    Settle();
    DragBy(40);
    Settle();
    EXPECT_EQ(Centred(), "00");
    EXPECT_EQ(center->centeredIndex, 0);
}

TEST_F(CenterOn, InactiveChildrenAreNeitherCountedNorTaken) {
    Build();
    cards->Find("00")->SetActive(false);
    center->nextPageThreshold = 30;
    view->MoveRelative({-200, 0, 0});
    center->Recenter(0, 0);
    Settle();
    EXPECT_EQ(Centred(), "02");
    EXPECT_EQ(center->centeredIndex, 1);  // among the four active cards
    EXPECT_EQ(center->totalChildren, 4);
    DragBy(40);  // turns to the active card before: "01", not the switched-off "00"
    Settle();
    EXPECT_EQ(Centred(), "01");
    EXPECT_EQ(center->centeredIndex, 0);
    EXPECT_EQ(list->localPosition, Vec3(-100, 0, 0));
}

TEST_F(CenterOn, EndlessListTurnsFromTheFirstChildToTheLast) {
    cards->AddComponent<engine::UIEndlessList>()->itemSize = 100;
    Build(false);
    center->nextPageThreshold = 30;
    EXPECT_EQ(Centred(), "00");
    DragBy(40);
    Settle();
    EXPECT_EQ(Centred(), "04");
    EXPECT_EQ(center->centeredIndex, 4);
    // Without a grid the step is the distance between the first two children.
    center->MoveRight();
    Settle();
    EXPECT_EQ(Centred(), "00");
}

TEST_F(CenterOn, AFinishedDragOfTheScrollBarRecentres) {
    // A 200-pixel bar under the list; the content is 480 wide in a 200 clip.
    engine::UIWidget* track = Widget("Bar", root, {0, -200, 0}, 200, 20);
    auto* bar = track->object()->AddComponent<engine::UIScrollBar>();
    bar->direction = engine::UIScrollBarDirection::Horizontal;
    bar->foreground = engine::Ref<engine::Object>(Widget("Thumb", track->object(), {}, 20, 20)->object());
    view->horizontalScrollBar = engine::Ref<engine::UIScrollBar>(bar);
    Build();
    Step();
    // The thumb (83 wide) travels 117 pixels for 280 of content: 70 pixels move the list by about 168.
    Drag(ScreenOf(-55, -200), ScreenOf(15, -200));
    Settle();
    EXPECT_EQ(Centred(), "02");
    EXPECT_EQ(list->localPosition, Vec3(-200, 0, 0));

    center->SetEnabled(false);  // a disabled centring leaves the list where the bar put it
    Drag(ScreenOf(-5, -200), ScreenOf(25, -200));
    Settle();
    EXPECT_EQ(Centred(), "02");
    EXPECT_LT(list->localPosition.x, -250);
}

TEST_F(CenterOn, WithoutAScrollViewItWarnsOnceAndSwitchesOff) {
    engine::LogCapture log;
    engine::Object* loose = Child("Loose", root);
    Child("00", loose);
    auto* c = loose->AddComponent<UICenterOnNearest>();
    Step();
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(log.Lines().size(), 1u);
    c->MoveRight();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(c->centeredObject(), nullptr);
}

TEST_F(CenterOn, CommandCentresItsEntryOnlyInAClippingPanel) {
    Build();
    center->SetEnabled(false);
    auto* command = cards->Find("03")->AddComponent<UICenterOnCommand>();
    command->OnCenter();
    Step(3);
    EXPECT_EQ(list->localPosition, Vec3(-300, 0, 0));

    list->GetComponent<engine::UIPanel>()->clipping = false;
    cards->Find("01")->AddComponent<UICenterOnCommand>()->OnCenter();
    Step(3);
    EXPECT_EQ(list->localPosition, Vec3(-300, 0, 0));
}

}  // namespace
