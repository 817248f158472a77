// The dialogue panel in a whole frame: the title's first chain advanced by
// scripted taps on the talk box, and pictures of the box in Korean and English.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/Drawing.h"
#include "engine/base/Input.h"
#include "story/StoryTestSupport.h"

namespace story_test {
namespace {

namespace fs = std::filesystem;

class DialogueSceneTest : public StoryTest {
protected:
    DialogueSceneTest() {
        // The shipped dialogue rows of the title scene beside the test rows.
        LoadShipped(JsonDataType::Story, "tables/Story.json");
        LoadShipped(JsonDataType::StringData, "tables/StringData.json");
    }
    void LoadShipped(JsonDataType kind, const std::string& asset) {
        auto text = engine::Content::ReadText(asset);
        ASSERT_TRUE(text) << asset;
        tables.LoadDocument(kind, *text, asset);
    }
    // Where the talk box is on the screen, in pixels.
    engine::Vec2 TalkBoxOnScreen(UIStory* panel) {
        return engine::UICamera::ForObject(Box(panel))->WorldToScreen(Box(panel)->position());
    }
};

TEST_F(DialogueSceneTest, ScriptedTapsAdvanceTheTitlesFirstChain) {
    UIStory* panel = MakePanel();
    panel->ShowTalk(100001, nullptr, 0, CharacterType::None, false, -1);
    // A tap list as a headless run would read it: scene seconds of each tap.
    const std::vector<float> taps = {0.3f, 1.5f, 3.5f, 5.5f, 7.5f, 9.5f};
    std::vector<std::string> shown;
    size_t next = 0;
    while (Now() < 11.0f) {
        if (next < taps.size() && Now() >= taps[next]) {
            engine::Input::InjectTap(TalkBoxOnScreen(panel));
            ++next;
        }
        Step();
        if (panel->IsTalking() && (shown.empty() || shown.back() != BoxText(panel))) shown.push_back(BoxText(panel));
    }
    // The first tap came before the box could take one; the last found it closed.
    const std::vector<std::string> expected = {
        "[000000]" + TableData::GetText(100001), "[000000]" + TableData::GetText(100002),
        "[000000]" + TableData::GetText(100003), "[000000]" + TableData::GetText(100004)};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(script->codes, std::vector<std::string>{"Fruits"});
    EXPECT_FALSE(panel->IsTalking());
    EXPECT_FALSE(panel->IsUILock());
    EXPECT_TRUE(router->enabled());
}

TEST_F(DialogueSceneTest, PicturesOfTheTalkBoxInKoreanAndEnglish) {
    const char* dirEnv = std::getenv("HW_SHOT_DIR");
    fs::path dir = dirEnv ? fs::path(dirEnv) : fs::temp_directory_path() / ("hw-dialogue-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Shot {
        const char* language;
        int story;
        const char* file;
    };
    for (const Shot& s : {Shot{"KR", 100001, "dialogue_kr.png"}, Shot{"EN", 100002, "dialogue_en.png"}}) {
        SCOPED_TRACE(s.language);
        NewScene();
        save->GameOptionData.TargetLanguage = s.language;
        UIStory* panel = MakePanel();
        panel->ShowTalk(s.story, nullptr, 0, CharacterType::None, false, -1);
        StepTo(1.0f);
        ASSERT_EQ(BoxAlpha(panel), 1.0f);
        const fs::path out = dir / s.file;
        ASSERT_TRUE(engine::Drawing::SaveFrame(out.string()));
        EXPECT_GE(engine::Drawing::LastStats().texts, 1);
        EXPECT_GT(fs::file_size(out), 0u);
    }
}

}  // namespace
}  // namespace story_test
