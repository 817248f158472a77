// The dialogues the house scripts ask for: each chain's lines exist with
// their texts, and every code a line sends is one its scene's script runs
// or the clear code of a quest that a story ends, so that no line of these
// dialogues sends a code that nothing hears.
#include <set>
#include <string>
#include <vector>

#include "core/TableData.h"
#include "core/TableRows.h"
#include "engine/store/Text.h"
#include "story/HomeScenesTestSupport.h"

namespace story_test {
namespace {

class HomeDialogueRows : public HomeScenesTest {};

TEST_F(HomeDialogueRows, EveryLineSendsACodeSomethingHears) {
    struct Case {
        const char* scene;
        std::vector<int> chains;
    };
    const Case cases[] = {
        {"Home", {113710, 118201}},
        {"Room", {106320, 109401, 113910}},
        {"RabbitHome", {111401, 111712, 111920, 111930, 112230, 112240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NE(Play(c.scene), nullptr);
        std::set<std::string> heard;
        for (const StoryCode& code : StoryTrigger_Base::instance->Codes()) heard.insert(code.code);
        for (const auto& entry : TableData::instance->GetQuestInfo())
            if (entry.row.ClearType == QuestClearType::StoryTrigger) heard.insert(entry.row.Value);
        for (int id : c.chains) {
            SCOPED_TRACE(id);
            int lines = 0;
            for (const StoryRow* row = TableData::instance->GetStoryFromItemID(id); row && lines < 20;
                 row = TableData::instance->GetStoryFromItemID(row->NextStoryID), ++lines) {
                EXPECT_FALSE(TableData::GetText(row->TextID).empty()) << row->TextID;
                if (row->StoryTrigger.empty()) continue;
                for (const std::string& code : engine::Split(row->StoryTrigger, "\n"))
                    EXPECT_TRUE(heard.count(code)) << "line " << row->TextID << " sends \"" << code << "\"";
            }
            EXPECT_GT(lines, 0) << "no such dialogue";
        }
    }
}

}  // namespace
}  // namespace story_test
