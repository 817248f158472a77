// One tap, end to end: a gathered mushroom shows its label, advances a gather
// quest, opens the quest's clear popup, and closing the popup records the
// clear, sends the quest's code and starts its clear story.
//
// With HW_SHOT_DIR set, the test also writes HW_SHOT_DIR/clear_popup.png, a
// picture of the open clear popup.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/Content.h"
#include "engine/platform/Drawing.h"
#include "engine/base/Input.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UILabel.h"
#include "screens/ScreenTestSupport.h"
#include "world/TouchObject.h"

namespace {

using screentest::ScreenTest;

class OneTap : public ScreenTest {
protected:
    void SetUp() override {
        engine::Layers::LoadTable();
        engine::Object* cam = Make("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>()->orthographicSize = 3.6f;  // 100 screen pixels a world unit
        ScreenTest::SetUp();
    }
    // A press and a release at a screen point; the router acts on the release.
    void TapScreen(engine::Vec2 screen) {
        engine::Input::InjectTap(screen);
        Step(2);
    }
    engine::Object* Mushroom(engine::Vec3 at) {
        engine::Object* o = Make("Mushroom");
        o->SetLayerByName("TouchObject");
        o->localPosition = at;
        o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        auto* gatherable = o->AddComponent<TouchObject>();
        gatherable->ItemID = 100109;
        gatherable->ItemCount = 2;
        gatherable->Type = GatherType::Mushroom;
        return o;
    }
    std::string Label(engine::Object* o, const char* child) const {
        return o->Find(child)->GetComponent<engine::UILabel>()->text;
    }
};

TEST_F(OneTap, FromTheMushroomToTheClearStory) {
    StartQuests({1});  // gather 2 mushrooms; clear story 501, code "Quest_1_Clear"
    Mushroom({1, -1, 0});
    Step();

    TapScreen({740, 260});  // over the mushroom
    const float tapped = Now();
    EXPECT_EQ(Label(labels->itemList[0].get(), "Tween/label"), "Mushroom +2");
    EXPECT_EQ(save->GetItemCount(100109), 2);
    EXPECT_EQ(save->GetQuestProgressValue(1), "2");
    EXPECT_EQ(Label(hud->object(), "Status/Quest/label"), "Find mushrooms (2/2)");
    EXPECT_TRUE(Locked());  // the clear waits 2 s plus its clear delay, world taps ignored

    At(tapped + 2.55f);
    ASSERT_TRUE(quest->IsShowPopup());
    EXPECT_EQ(Label(quest->clearBoard.get(), "name"), "Find mushrooms");
    At(tapped + 3.1f);
    if (const char* dir = std::getenv("HW_SHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Drawing::SaveFrame((std::filesystem::path(dir) / "clear_popup.png").string()));
    }

    At(tapped + 3.6f);
    TapScreen({640, 360});  // the popup's close button
    const float closed = Now();
    EXPECT_EQ(Cleared(), std::vector<int>{1});
    EXPECT_FALSE(save->IsPlayingQuest(1));
    EXPECT_TRUE(Codes().empty());

    At(closed + 0.55f);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Codes(), std::vector<std::string>{"Quest_1_Clear"});
    EXPECT_FALSE(HudPart("Status/Quest")->activeSelf());  // no quest left in focus

    At(closed + 1.2f);
    ASSERT_TRUE(story->IsTalking());
    EXPECT_EQ(story->currentStoryID, 501);
    EXPECT_NE(Label(story->talkBoard.get(), "label").find("Well done!"), std::string::npos);
}

}  // namespace
