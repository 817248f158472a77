// The chain check: walked from a fresh save, every quest of the chain can be
// started by some rule and cleared by some content. The walk reads the
// content statically: the quest, offer and story tables, the scene
// scripts' sources for the stories they show, the codes they send and the
// quests they start, and the scenes for the stories their tap zones open. A
// quest is startable once some rule starts it with its prerequisites cleared,
// and clearable when something produces its clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Enum.h"

namespace {

using Row = std::map<std::string, std::string>;

std::vector<Row> LoadRows(const std::string& table) {
    std::ifstream in(std::string(HW_CONTENT_DIR) + "/tables/" + table + ".json");
    const nlohmann::json j = nlohmann::json::parse(in);
    std::vector<std::string> columns;
    for (const auto& c : j.at("listColumnInfo")) columns.push_back(c.at("name").get<std::string>());
    std::vector<Row> rows;
    for (const auto& r : j.at("listFieldInfo")) {
        Row row;
        const auto& data = r.at("listData");
        for (size_t i = 0; i < columns.size() && i < data.size(); ++i) row[columns[i]] = data[i].get<std::string>();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> SplitAny(const std::string& s, const std::string& seps) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (seps.find(c) != std::string::npos) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

int ToInt(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What the code can do, read from its sources: in the scene scripts every
// six-digit number from 100000 to 399999 is a story they may show (the
// flashbacks' and short scenes' talks are 2xxxxx and 3xxxxx) and
// IE_DelayedNewQuest / StartQuest name the quests they start; in the
// scripts, the story screens and the other screens every quoted word is a
// code they may send; the scenes add their tap zones' codes and stories.
struct ScriptReach {
    std::set<int> stories;
    std::set<std::string> codes;
    std::set<int> starts;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The scene objects: a StoryEventTrigger sends its code, a
// StoryTrigger opens its story (the Yoyo tap zone ends quest 70).
void ReadSceneObject(const nlohmann::json& object, ScriptReach& reach) {
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type == "StoryEventTrigger" && c.contains("storyTrigger"))
            reach.codes.insert(c["storyTrigger"].get<std::string>());
        if (type == "StoryTrigger" && c.contains("storyID")) reach.stories.insert(c["storyID"].get<int>());
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) ReadSceneObject(child, reach);
}

void ReadScenes(ScriptReach& reach) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HW_CONTENT_DIR) + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json scene = nlohmann::json::parse(ReadFile(entry.path()));
        for (const auto& object : scene.value("objects", nlohmann::json::array())) ReadSceneObject(object, reach);
    }
}

ScriptReach ReadScripts() {
    ScriptReach reach;
    const std::filesystem::path src = std::filesystem::path(HW_CONTENT_DIR).parent_path() / "src";
    const std::regex story(R"(\b([1-3]\d{5})\b)");
    const std::regex code("\"([A-Za-z][A-Za-z0-9_;]*)\"");
    const std::regex start(R"((?:IE_DelayedNewQuest|StartQuest)\((\d+))");
    for (const char* area : {"story", "screens"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / area)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it)
                reach.codes.insert((*it)[1]);
            if (entry.path().parent_path().filename() != "scripts") continue;
            for (std::sregex_iterator it(text.begin(), text.end(), story), end; it != end; ++it)
                reach.stories.insert(ToInt((*it)[1]));
            for (std::sregex_iterator it(text.begin(), text.end(), start), end; it != end; ++it)
                reach.starts.insert(ToInt((*it)[1]));
        }
    }
    ReadScenes(reach);
    return reach;
}

class QuestChain : public testing::Test {
protected:
    void SetUp() override {
        quests = LoadRows("Quest");
        offers = LoadRows("NpcQuest");
        // Every dialogue table: Story.json and the Story_*.json of the areas.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(HW_CONTENT_DIR) + "/tables")) {
            const std::string name = entry.path().stem().string();
            if (name.rfind("Story", 0) == 0 && entry.path().extension() == ".json")
                for (Row& r : LoadRows(name)) stories[ToInt(r["ID"])] = r;
        }
        for (Row& r : LoadRows("Item")) items.insert(ToInt(r["ID"]));
        scripts = ReadScripts();
        Walk();
    }

    bool HasOffer(int quest) const {
        return std::any_of(offers.begin(), offers.end(), [&](const Row& o) { return ToInt(o.at("QuestID")) == quest; });
    }

    // Plays a story and the lines after it: their quest starts and codes.
    void Play(int id) {
        std::set<int> seen;
        while (id != 0 && stories.count(id) && seen.insert(id).second) {
            played.insert(id);
            const Row& line = stories.at(id);
            if (const int q = ToInt(line.at("QuestID"))) started.insert(q);
            for (const std::string& c : SplitAny(line.at("StoryTrigger"), "\n")) Send(c);
            id = ToInt(line.at("NextStoryID"));
        }
    }

    void Send(const std::string& code) {
        if (code.empty() || !sent.insert(code).second) return;
        const std::vector<std::string> t = SplitAny(code, ";");
        if (t.size() == 2 && t[0] == "Quest") started.insert(ToInt(t[1]));
    }

    bool ItemsExist(const std::string& value, bool pairs) const {
        const std::vector<std::string> t = SplitAny(value, ";");
        if (t.empty()) return false;
        for (size_t i = 0; i < t.size(); i += pairs ? 2 : 1)
            if (!items.count(ToInt(t[i]))) return false;
        return true;
    }

    bool ClearProduced(const Row& q) const {
        const int id = ToInt(q.at("ID"));
        const std::string& value = q.at("Value");
        const auto type = static_cast<QuestClearType>(ToInt(q.at("ClearType")));
        switch (type) {
            case QuestClearType::StoryTrigger:
                return sent.count(value) > 0;
            case QuestClearType::MultyTrigger:
            case QuestClearType::TriggerCount: {
                const std::vector<std::string> codes = SplitAny(value, "\n");
                return !codes.empty() && std::all_of(codes.begin(), codes.end(), [&](const std::string& c) { return sent.count(c) > 0; });
            }
            case QuestClearType::TalkNpc:
                for (const engine::EnumEntry& e : engine::EnumEntries<CharacterType>())
                    if (Lower(std::string(e.name)) == Lower(value)) return true;
                return false;
            case QuestClearType::MoveLocation:
                return engine::EnumFromName<SceneType>(value).has_value();
            case QuestClearType::GainIngredient:
            case QuestClearType::GainItem:
            case QuestClearType::MultiGainItem:
                return ItemsExist(value, type != QuestClearType::MultiGainItem);
            // Hand-ins are taken by the townsperson who offered them.
            case QuestClearType::GiveItem:
            case QuestClearType::GiveIngredient:
                return HasOffer(id) && ItemsExist(value, true);
            case QuestClearType::MultiGiveItem:
                return HasOffer(id) && ItemsExist(value, false);
            case QuestClearType::GiveWood:
            case QuestClearType::GiveEnergy:
            case QuestClearType::DiscoverFavorFood:
                return HasOffer(id) && ToInt(value) > 0;
            case QuestClearType::GainBigIngredient:
                return engine::EnumFromName<IngredientType>(SplitAny(value, ";").empty() ? "" : SplitAny(value, ";")[0]).has_value();
            case QuestClearType::None:
                return false;
            default:  // counts of play: cook, serve, gather wood, learn recipes...
                return ToInt(value) > 0;
        }
    }

    // The fixed point of the chain's rules from a fresh save.
    void Walk() {
        for (int s : scripts.stories) Play(s);
        for (const std::string& c : scripts.codes) Send(c);
        started.insert(scripts.starts.begin(), scripts.starts.end());
        for (bool changed = true; changed;) {
            changed = false;
            const size_t before = started.size() + cleared.size() + played.size() + sent.size();
            for (const Row& o : offers) {
                if (ToInt(o.at("CanPlay")) == 0) continue;
                const std::vector<std::string> needs = SplitAny(o.at("NeedQuest"), ";");
                if (std::all_of(needs.begin(), needs.end(), [&](const std::string& n) { return cleared.count(ToInt(n)) > 0; })) {
                    started.insert(ToInt(o.at("QuestID")));
                    Play(ToInt(o.at("StoryID")));
                }
            }
            for (const Row& q : quests) {
                const int id = ToInt(q.at("ID"));
                if (!started.count(id)) continue;
                Play(ToInt(q.at("StartStory")));
                for (const std::string& c : SplitAny(q.at("StartTrigger"), "\n")) Send(c);
                if (!cleared.count(id) && ClearProduced(q)) cleared.insert(id);
                if (!cleared.count(id)) continue;
                Play(ToInt(q.at("PreClearStory")));
                Play(ToInt(q.at("ClearStory")));
                for (const std::string& c : SplitAny(q.at("StoryTrigger"), "\n")) Send(c);
            }
            changed = started.size() + cleared.size() + played.size() + sent.size() != before;
        }
    }

    std::vector<Row> quests, offers;
    std::map<int, Row> stories;
    std::set<int> items;
    ScriptReach scripts;
    std::set<int> played, started, cleared;
    std::set<std::string> sent;
};

TEST_F(QuestChain, EveryQuestCanBeStartedAndCleared) {
    for (const Row& q : quests) {
        const int id = ToInt(q.at("ID"));
        const bool start = started.count(id) > 0, clear = cleared.count(id) > 0;
        if (!start || !clear)
            ADD_FAILURE() << "quest " << id << ": " << (start ? "no content produces its clear" : "no rule starts it");
    }
}

// A quest row must not start itself or need itself.
TEST_F(QuestChain, NoQuestStartsOrNeedsItself) {
    for (const Row& q : quests) {
        const std::string self = "Quest;" + q.at("ID");
        for (const char* column : {"StartTrigger", "StoryTrigger"})
            for (const std::string& c : SplitAny(q.at(column), "\n")) EXPECT_NE(c, self) << column;
    }
    for (const Row& o : offers)
        for (const std::string& n : SplitAny(o.at("NeedQuest"), ";")) EXPECT_NE(n, o.at("QuestID")) << "offer " << o.at("ID");
}

}  // namespace
