// Caption strips with their timed close, the pointing mark and the screen lock.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Tween.h"
#include "story/StoryTestSupport.h"

namespace story_test {
namespace {

// Calls a story panel's captions, pointing mark and screen lock, then reads back active flags,
// alphas and label texts. SetUp builds a panel, and the caption helpers find its strips through
// the shared panel field. Fades and timed closes run on the engine clock, which the tests move
// with StepTo; its argument is a point in scene time, not a duration. The last test also swaps the
// settings store under the save manager and puts the fixture's own store back before it ends.
class CaptionMarkLockTest : public StoryTest {
protected:
    UIStory* panel = nullptr;
    void SetUp() override { panel = MakePanel(); }

    // 2 is the top strip, 1 the middle, and any other number the bottom one, so 7 and -1 also give
    // the bottom strip.
    engine::Object* Strip(int type) const {
        return type == 2 ? panel->captionTop.get() : type == 1 ? panel->captionMiddle.get() : panel->captionBottom.get();
    }
    static float Alpha(engine::Object* o) { return o->GetComponent<engine::UIWidget>()->alpha(); }
    static std::string Text(engine::Object* strip) { return strip->Find("label")->GetComponent<engine::UILabel>()->text; }
};

TEST_F(CaptionMarkLockTest, CaptionShowsItsTextOnItsStripAndFadesToExactlyOne) {
    struct Case {
        int type;
        int strip;  // the strip that shows
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.type);
        // Scene time starts again with the new scene, which the fixed times 0.6 and 1.2 below rely
        // on.
        NewScene();
        panel = MakePanel();
        panel->ShowCaption(true, 900001, c.type, "");
        engine::Object* strip = Strip(c.strip);
        EXPECT_TRUE(strip->activeSelf());
        EXPECT_EQ(Alpha(strip), 0.0f);
        EXPECT_EQ(Text(strip), "Line 900001");  // no colour mark-up on captions
        // The type is kept as it was passed: with 7 the bottom strip shows, but prevCaptionType is
        // 7 and not 0.
        EXPECT_EQ(panel->prevCaptionType, c.type);
        StepTo(0.6f);
        EXPECT_EQ(Alpha(strip), 1.0f);
        panel->ShowCaption(false, 0, c.type, "");
        StepTo(1.2f);
        EXPECT_FALSE(strip->activeSelf());
    }
}

TEST_F(CaptionMarkLockTest, TimedCloseHidesTheLastShownStrip) {
    panel->ShowAndCloseCaption(900001, 1, 2.0f, "");
    StepTo(0.7f);
    // The close due at about 2 s goes to the strip shown last, not to the one it was asked for: it
    // hides the bottom strip, and the middle one stays up.
    panel->ShowCaption(true, 900010, 0, "");
    StepTo(3.0f);
    EXPECT_TRUE(Strip(1)->activeSelf());
    EXPECT_FALSE(Strip(0)->activeSelf());
}

TEST_F(CaptionMarkLockTest, ASecondTimedCaptionPostponesTheClose) {
    panel->ShowAndCloseCaption(900001, 1, 1.0f, "");
    StepTo(0.8f);
    // The first close was due at about 1 s. Asked again at 0.8 s for another second, the panel
    // closes at about 1.8 s, so at 1.6 s the strip must still be at full alpha; a surviving first
    // timer would have faded it by then.
    panel->ShowAndCloseCaption(900010, 1, 1.0f, "");
    StepTo(1.6f);
    EXPECT_TRUE(Strip(1)->activeSelf());
    EXPECT_EQ(Alpha(Strip(1)), 1.0f);
    StepTo(2.5f);
    EXPECT_FALSE(Strip(1)->activeSelf());
}

TEST_F(CaptionMarkLockTest, ACaptionStopsAnotherStripsFadeWhereItStands) {
    panel->ShowCaption(true, 900001, 1, "");
    StepTo(0.25f);
    // Taken partway through the fade. The next caption stops that fade without finishing it, so
    // the same value must be read again at 1.0 s.
    const float middle = Alpha(Strip(1));
    panel->ShowCaption(true, 900010, 0, "");
    StepTo(1.0f);
    EXPECT_TRUE(Strip(1)->activeSelf());
    EXPECT_EQ(Alpha(Strip(1)), middle);
    EXPECT_EQ(Alpha(Strip(0)), 1.0f);
}

TEST_F(CaptionMarkLockTest, CaptionIconKeepsItsPictureUntilHidden) {
    panel->ShowCaption(true, 900001, 2, "jose_c");
    auto* icon = Strip(2)->Find("icon");
    ASSERT_TRUE(icon->activeSelf());
    auto* sprite = icon->GetComponent<engine::UISprite>();
    // The name passed in was jose_c; the sprite is set without the _c ending.
    EXPECT_EQ(sprite->spriteName, "jose");
    EXPECT_EQ(sprite->atlas, "Prefabs/UI/UI Character Atlas");
    // An empty icon name leaves the picture as it was, so it takes a hide to get rid of the icon.
    panel->ShowCaption(true, 900010, 2, "");
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(sprite->spriteName, "jose");
    panel->ShowCaption(false, 0, 2, "");
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(CaptionMarkLockTest, LockDoesNotNest) {
    panel->EnableUILock(true, 0.75f);
    panel->EnableUILock(true, 0.75f);
    EXPECT_TRUE(panel->IsUILock());
    EXPECT_FALSE(router->enabled());
    // One release undoes both locks, as the panel keeps a state and not a count. Where two
    // callers' locks overlap, the first release frees the screen for both.
    panel->EnableUILock(false, 0.75f);
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_TRUE(router->enabled());
    panel->EnableUILock(false, 0.75f);
    EXPECT_FALSE(panel->IsUILock());
}

TEST_F(CaptionMarkLockTest, LockRaisesTheBlockerWithoutRouterOrHud) {
    UIGameHUD::instance = nullptr;
    engine::Destroy(router->object());
    Step();
    panel->EnableUILock(true, 0.75f);
    EXPECT_TRUE(panel->IsUILock());
}

TEST_F(CaptionMarkLockTest, MarkPointsAtAWorldObjectThroughBothCameras) {
    engine::Object* target = Make("Berry");
    target->localPosition = {2.5f, -1.0f, 0};
    panel->OnShowMarkFromWorld(true, target, {0, 70}, 1);
    engine::Object* mark = panel->markObject.get();
    // 2.5 world units of the main camera's 17.8 are 180 screen pixels right
    // of the centre; the UI camera shows 720 virtual pixels in 720 pixels.
    EXPECT_NEAR(mark->localPosition.x, 180.0f, 0.01f);
    // One unit down is 72 pixels at the same scale (180 / 2.5). The offset of 70 is added after
    // the conversion, so it is in UI pixels and not world units: -72 + 70 = -2.
    EXPECT_NEAR(mark->localPosition.y, -72.0f + 70.0f, 0.01f);
    // Type 1 shows the arrow; the tests below have 3 for right, 2 for left and 0 for none of the
    // three.
    EXPECT_TRUE(mark->Find("arrow")->activeSelf());
    EXPECT_FALSE(mark->Find("left")->activeSelf());
    EXPECT_FALSE(mark->Find("right")->activeSelf());
    EXPECT_EQ(Alpha(mark), 0.0f);
    StepTo(0.6f);
    EXPECT_EQ(Alpha(mark), 1.0f);
}

TEST_F(CaptionMarkLockTest, MarkPointsAtAUiElementAsItStands) {
    engine::Object* button = Make("Button", uiRoot);
    button->localPosition = {-300, 200, 0};
    panel->OnShowMarkFromLocal(true, button, {0, 70}, 3);
    engine::Object* mark = panel->markObject.get();
    EXPECT_NEAR(mark->localPosition.x, -300.0f, 0.01f);
    EXPECT_NEAR(mark->localPosition.y, 270.0f, 0.01f);
    EXPECT_TRUE(mark->Find("right")->activeSelf());
    EXPECT_FALSE(mark->Find("arrow")->activeSelf());
}

TEST_F(CaptionMarkLockTest, MarkTypesAndFades) {
    engine::Object* mark = panel->markObject.get();
    panel->OnShowMarkFromLocal(true, nullptr, {0, 0}, 0);  // no target: fades unplaced
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(mark->Find("arrow")->activeSelf());
    EXPECT_FALSE(mark->Find("left")->activeSelf());
    EXPECT_FALSE(mark->Find("right")->activeSelf());
    StepTo(0.6f);
    panel->OnShowMarkFromLocal(false, nullptr, {0, 0}, 0);
    StepTo(0.8f);
    // A show issued during a hide fade keeps the mark.
    panel->OnShowMarkFromLocal(true, nullptr, {0, 0}, 2);
    // The hide begun at 0.6 s would have switched the mark off well before 2.0 s, so this wait
    // shows that the new show also cancelled the switching off.
    StepTo(2.0f);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(mark->Find("left")->activeSelf());
    EXPECT_EQ(Alpha(mark), 1.0f);
    panel->OnShowMarkFromLocal(false, nullptr, {0, 0}, 2);
    StepTo(2.6f);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(CaptionMarkLockTest, QuestTutorialShowsTheHintAndHidesTheArrow) {
    panel->EnableQuestTutorial();
    EXPECT_TRUE(panel->questBoard->Find("tutorial")->activeSelf());
    EXPECT_FALSE(panel->talkBoard->Find("arrow")->activeSelf());
    // Closing the talk box hides the board and brings the arrow back.
    panel->OnShowNpcQuestMenu(false, nullptr);
    EXPECT_TRUE(panel->talkBoard->Find("arrow")->activeSelf());
}

// The save manager's notices go on the bottom strip: a failed save once per
// run of failures, a damaged save file set aside in the first scene with a panel.
TEST_F(CaptionMarkLockTest, SaveNoticesShowOnTheBottomStrip) {
    engine::LogCapture log;
    save->OnAddSilverCoin(5);
    // The failure has to be armed before OnBuyCashShop, which saves within the call: the notice is
    // up with no frame stepped.
    settings->FailNextSaveForTest();
    save->OnBuyCashShop();
    EXPECT_TRUE(Strip(0)->activeSelf());
    EXPECT_EQ(Text(Strip(0)), "Not saved");
    StepTo(4.8f);
    EXPECT_FALSE(Strip(0)->activeSelf());
    settings->FailNextSaveForTest();  // the retry of the next few seconds fails too: nothing more is said
    StepTo(5.2f);
    // The count of 2 proves that the retry did run and fail; without it the hidden strip could
    // just mean that no save was tried.
    EXPECT_EQ(settings->FailedSaves(), 2);
    EXPECT_FALSE(Strip(0)->activeSelf());
    StepTo(10.2f);
    EXPECT_FALSE(settings->HasPendingWrites());  // landed at the next try

    char folder[] = "/tmp/hw-notice-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/settings.db";
    {
        auto file = engine::SettingsStore::OpenFile(path, nullptr);
        ASSERT_TRUE(file);
        // Twenty values of 500 characters are 10,000 bytes, enough to take the file past the first
        // 4096 bytes, which are left intact below.
        for (int i = 0; i < 20; ++i) file->SetString("k" + std::to_string(i), std::string(500, 'a'));
        ASSERT_TRUE(file->Save());
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 4096u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
    std::ofstream(path, std::ios::binary) << bytes;
    // A write-ahead log left beside the file could bring back good content when the store is
    // opened again.
    std::filesystem::remove(path + "-wal");
    auto damaged = engine::SettingsStore::OpenFile(path, nullptr);
    ASSERT_TRUE(damaged && !damaged->DamagedCopyPath().empty());
    engine::Settings::SetCurrent(damaged.get());
    engine::Destroy(save->object());
    engine::Destroy(panel->object());
    Step();
    save = Make("LocalDataManager")->AddComponent<GameSaveData>();
    save->Initialize();  // no panel yet: the notice waits
    save->GameOptionData.TargetLanguage = "EN";
    panel = MakePanel();
    const float start = Now();
    StepTo(start + 4.9f);
    EXPECT_FALSE(Strip(0)->activeSelf());
    StepTo(start + 5.2f);
    EXPECT_TRUE(Strip(0)->activeSelf());
    EXPECT_EQ(Text(Strip(0)), "A new save");
    // The order matters: the save manager goes while its store is still current, the fixture's
    // store is put back before the damaged one is freed, and the folder is removed after the store
    // in it is released.
    engine::Destroy(save->object());
    Step();
    engine::Settings::SetCurrent(settings.get());
    damaged.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace story_test
