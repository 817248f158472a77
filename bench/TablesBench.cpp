// Loading the data tables at boot: a generated set of 20,000 dialogue lines,
// 5,000 texts and 2,000 quests (several MB), into TableData, beside simdjson's
// bare parse of the same bytes.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/JsonTableLoader.h"
#include "core/TableData.h"
#include "engine/base/Log.h"

namespace {

// Builds a JSON string literal from raw text. Bytes of multi-byte characters are copied as they
// are, and so is any control character but the newline, so the generated cells may hold no other
// one.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // JSON allows no raw line break inside a string, so it becomes a backslash and an n. The
        // story triggers need this: they join two names with a newline.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// One table document: the JSON text and the table type it is loaded as.
struct Doc {
    JsonDataType type;
    std::string text;
};

// Writes one table document from its columns and rows. A row's cells must stand in the order of
// the columns, since nothing here checks that they match. The first cell appears twice, bare as
// "ID" and quoted at the head of listData: the row {"100001", "3"} becomes {"ID": 100001,
// "listData": ["100001", "3"]}.
std::string Write(const std::vector<std::pair<std::string, std::string>>& columns,
                  const std::vector<std::vector<std::string>>& rows) {
    std::string out = "{\n  \"listColumnInfo\": [\n";
    for (size_t i = 0; i < columns.size(); ++i)
        out += "    {\"name\": " + Quote(columns[i].first) + ", \"dataType\": " + Quote(columns[i].second) + "}" +
               (i + 1 < columns.size() ? ",\n" : "\n");
    out += "  ],\n  \"listFieldInfo\": [\n";
    for (size_t r = 0; r < rows.size(); ++r) {
        // The ID goes out unquoted, so the first cell must be the text of a number, and a row may
        // not be empty.
        out += "    {\"ID\": " + rows[r][0] + ", \"listData\": [";
        for (size_t c = 0; c < rows[r].size(); ++c) out += (c ? ", " : "") + Quote(rows[r][c]);
        // JSON permits no comma after the last element, hence the two endings.
        out += r + 1 < rows.size() ? "]},\n" : "]}\n";
    }
    return out + "  ]\n}\n";
}

// Generates the documents on the first call and returns the same ones from then on, so both
// benchmarks read identical bytes.
const std::vector<Doc>& TableSet() {
    static const std::vector<Doc> docs = [] {
        // The fixed seed gives the same tables in each run, so results can be compared. The
        // standard defines this generator's sequence, and adding or removing a draw shifts all the
        // values after it.
        std::mt19937 random(7);
        // Returns 0 to n - 1, so n must be positive. Used as a condition it is false once in n
        // draws on average: pick(10) ? "" : "voza_c" fills about one row in ten.
        auto pick = [&](int n) { return static_cast<int>(random() % n); };
        const std::string korean[] = {"숲", "카페", "오늘은", "정말", "맛있는", "요리를", "만들어", "볼까", "당근",
                                      "감자", "친구들", "함께", "이야기", "바람이", "불어요"};
        const std::string english[] = {"forest", "cafe", "today", "really", "tasty", "dish", "let's", "make",
                                       "carrot", "potato", "friends", "together", "story", "wind", "blows"};
        // Both word lists hold 15 words, and the 15 here must follow if their length changes, or
        // the index runs past the end or leaves words out.
        auto sentence = [&](const std::string* words, int count) {
            std::string s;
            for (int i = 0; i < count; ++i) s += (i ? " " : "") + words[pick(15)];
            return s;
        };

        std::vector<std::vector<std::string>> story;
        for (int i = 0; i < 20000; ++i) {
            const int id = 100001 + i;
            // About three rows in four point to the next ID, and the rest end their chain with 0.
            // The ten cells follow the column list given to Write for this table.
            story.push_back({std::to_string(id), std::to_string(pick(5)), std::to_string(1 + pick(24)),
                             pick(10) ? "" : "voza_c", std::to_string(id), pick(4) ? std::to_string(id + 1) : "0",
                             std::to_string(pick(2)), pick(50) ? "0" : std::to_string(pick(160)),
                             pick(3) ? "0" : "0.5", pick(5) ? "" : "MoveVozaVezez\nCameraShakeSmall"});
        }
        std::vector<std::vector<std::string>> texts;
        for (int i = 0; i < 5000; ++i)
            texts.push_back({std::to_string(100001 + i), sentence(korean, 8 + pick(10)), sentence(english, 8 + pick(10)),
                             sentence(korean, 6), sentence(korean, 6), sentence(english, 8)});
        // Start and clear stories are drawn from 100001 to 120000, the IDs generated for the story
        // table; a change to the number of stories has to be carried over here.
        std::vector<std::vector<std::string>> quests;
        for (int i = 0; i < 2000; ++i)
            quests.push_back({std::to_string(1 + i), std::to_string(200001 + i), pick(3) ? "0" : std::to_string(201001 + i),
                              std::to_string(202001 + i), "1", std::to_string(1 + pick(29)), std::to_string(pick(2)),
                              "0.5", std::to_string(pick(2)), "100101;" + std::to_string(1 + pick(20)),
                              std::to_string(100001 + pick(20000)), "0", std::to_string(100001 + pick(20000)),
                              "quest_icon_i", "", "Quest_" + std::to_string(i) + "_End", "Farm;mark_quest",
                              "Farm;mark_clear", "0"});
        return std::vector<Doc>{
            {JsonDataType::Story,
             Write({{"ID", "int"}, {"Type", "#StoryType"}, {"IconType", "#CharacterType"}, {"CustomIcon", "string"},
                    {"TextID", "int"}, {"NextStoryID", "int"}, {"SkipFade", "int"}, {"QuestID", "int"},
                    {"Delay", "float"}, {"StoryTrigger", "string"}},
                   story)},
            {JsonDataType::StringData,
             Write({{"ID", "int"}, {"Text", "string"}, {"English", "string"}, {"Chinese", "string"},
                    {"Japanese", "string"}, {"Spanish", "string"}},
                   texts)},
            {JsonDataType::Quest,
             Write({{"ID", "int"}, {"Name", "int"}, {"ProgressName", "int"}, {"Desc", "int"}, {"QuestType", "#QuestType"},
                    {"ClearType", "#QuestClearType"}, {"ClearDialog", "#ClearDialogType"}, {"ClearDelay", "float"},
                    {"CanReset", "int"}, {"Value", "string"}, {"StartStory", "int"}, {"PreClearStory", "int"},
                    {"ClearStory", "int"}, {"Icon", "string"}, {"StartTrigger", "string"}, {"StoryTrigger", "string"},
                    {"MapIcon", "string"}, {"ClearIcon", "string"}, {"NeedQuest_MapIcon", "int"}},
                   quests)},
        };
    }();
    return docs;
}

// Counts bytes rather than characters, which is what the throughput figures of both benchmarks are
// based on.
int64_t TableSetBytes() {
    int64_t bytes = 0;
    for (const Doc& d : TableSet()) bytes += static_cast<int64_t>(d.text.size());
    return bytes;
}

// The whole load: a fresh table set reads each document (parse and conversion).
void BM_TableLoad(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        // A new object each time keeps rows of the previous iteration from affecting this one.
        auto tables = std::make_unique<TableData>();
        for (const Doc& d : TableSet()) tables->LoadDocument(d.type, d.text, "bench");
        benchmark::DoNotOptimize(tables->GetStoryInfo().size());
        // A load that fails early would look very fast, so the row count is checked. The 20000
        // must equal the number of stories TableSet generates.
        if (tables->GetStoryInfo().size() != 20000) state.SkipWithError("story rows missing");
        state.PauseTiming();  // the tables live for the whole run: their release is no part of the load
        tables.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * TableSetBytes());
    // Megabytes of 1,000,000 bytes, not of 1,048,576.
    state.counters["MB"] = static_cast<double>(TableSetBytes()) / 1e6;
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

// simdjson's own parse of the same bytes, set up as the load is: one parser
// kept warm and the text copied into its padded buffer.
void BM_TableLoad_Anchor(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const Doc& d : TableSet()) {
            // The element refers to memory owned by the parser, so it is valid only until the next
            // parse.
            simdjson::dom::element root;
            // The last argument asks simdjson to copy the text first: it may read some bytes past
            // the end of its input, and a std::string does not promise that much room.
            if (parser.parse(d.text.data(), d.text.size(), true).get(root)) state.SkipWithError("parse");
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(state.iterations() * TableSetBytes());
}
BENCHMARK(BM_TableLoad_Anchor)->Unit(benchmark::kMillisecond);

}  // namespace
