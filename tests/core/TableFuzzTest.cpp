// Broken documents of every sort: the loader must neither crash nor leak
// (run under the sanitizers), and must never half-load a refused document.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <optional>
#include <random>
#include <string>

#include "core/JsonTableLoader.h"
#include "core/TableData.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"

using tabletest::Document;

namespace {

// Builds a valid Story document of 60 rows, ids 100000 to 100059, for the tests to cut and garble.
// The small number columns cycle (i % 5, i % 25, i % 7), and every third row names the next id as
// its NextStoryID: row 0 points to 100001, row 57 to 100058, rows 1 and 2 hold "0". The last
// column carries a newline, quotes, a backslash and Korean text, so a cut or an edit can also land
// inside an escape or a multi-byte character.
std::string SampleDocument() {
    std::vector<tabletest::Row> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({100000 + i,
                        {std::to_string(100000 + i), std::to_string(i % 5), std::to_string(i % 25), "portrait_c",
                         std::to_string(2000 + i), i % 3 ? "0" : std::to_string(100001 + i), "1",
                         std::to_string(i % 7), "0.5", "Code;" + std::to_string(i) + "\nNext \"한글\" \\ line"}});
    return Document({{"ID", "int"}, {"Type", "#StoryType"}, {"IconType", "#CharacterType"},
                     {"CustomIcon", "string"}, {"TextID", "int"}, {"NextStoryID", "int"}, {"SkipFade", "int"},
                     {"QuestID", "int"}, {"Delay", "float"}, {"StoryTrigger", "string"}},
                    rows);
}

// Loads into a fresh table set and checks that a refused document added nothing.
void LoadAndCheck(const std::string& text) {
    // The set must be new for each text: an empty GetStoryInfo() proves that nothing was
    // half-loaded only if nothing was there before.
    TableData tables;
    const bool loaded = tables.LoadDocument(JsonDataType::Story, text, "fuzz");
    // Either outcome is accepted, since a garbled text can still be a valid document. What is
    // checked is that a refusal leaves no rows.
    if (!loaded) {
        EXPECT_TRUE(tables.GetStoryInfo().empty());
    }
    // An edit can turn the digits of an IconType cell into a number outside the enum, so the name
    // of each loaded row's value is looked up too. After that the text goes through the JSON
    // reader alone, where a crash or a leak is the sole thing that can fail.
    for (const auto& [id, row] : tables.GetStoryInfo()) (void)engine::EnumName(row.IconType);  // any number is safe
    (void)JsonTableLoader::LoadJsonData(text);
}

}  // namespace

TEST(TableFuzz, EveryTruncationIsRefusedWhole) {
    engine::LogCapture quiet;
    const std::string doc = SampleDocument();
    // Cuts at 0, 7, 14 and so on, so the empty document is the first case.
    for (size_t n = 0; n < doc.size(); n += 7) {
        TableData tables;
        // The view ends at n, but the rest of the document still follows it in memory with no
        // terminator between. A loader that ignored the length would read on into the valid
        // remainder.
        EXPECT_FALSE(tables.LoadDocument(JsonDataType::Story, std::string_view(doc).substr(0, n), "cut")) << n;
        EXPECT_TRUE(tables.GetStoryInfo().empty()) << n;
    }
    // The control: uncut, the same text loads with all 60 rows, so the refusals above come from
    // the cuts and not from a faulty sample.
    TableData whole;
    EXPECT_TRUE(whole.LoadDocument(JsonDataType::Story, doc, "whole"));
    EXPECT_EQ(whole.GetStoryInfo().size(), 60u);
}

TEST(TableFuzz, GarbledBytesNeverCrash) {
    engine::LogCapture quiet;
    const std::string doc = SampleDocument();
    // The fixed seed gives the same rounds on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    // Mostly bytes that mean something in JSON: brackets, quotes, separators, number parts and the
    // letters of the literals. The rest are a control byte, a byte that never occurs in UTF-8, and
    // the two halves of one character, each invalid without the other.
    const char alphabet[] = "{}[]\":,\\0123456789-.eE nulltruefalse\x01\xff\xc3\xa9";
    for (int round = 0; round < 1500; ++round) {
        std::string text = doc;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % text.size();
            // The -1 leaves out the literal's closing NUL.
            const char c = alphabet[random() % (sizeof(alphabet) - 1)];
            switch (random() % 4) {
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + at, c); break;
                // Removes 1 to 16 bytes; erase stops at the end of the text when fewer are left.
                case 2: text.erase(at, 1 + random() % 16); break;
                // Copies a piece of up to 63 bytes to another place, which can repeat keys, rows
                // or brackets. substr returns its own string, so inserting it into the text it
                // came from is sound.
                case 3: text.insert(at, text.substr(random() % text.size(), random() % 64)); break;
            }
            // The next edit takes random() % text.size(), which would divide by zero on an empty
            // text.
            if (text.empty()) text = "x";
        }
        LoadAndCheck(text);
    }
}

TEST(TableFuzz, OversizedAndOddDocuments) {
    engine::LogCapture quiet;
    const std::string huge(4 << 20, 'x');  // one 4 MB cell
    std::string manyCells;
    // One row gets 200000 cells while its document declares a single column; surplus cells must
    // not make the load fail.
    for (int i = 0; i < 200000; ++i) manyCells += i ? ",\"7\"" : "\"7\"";
    std::string manyColumns;
    for (int i = 0; i < 20000; ++i)
        manyColumns += (i ? "," : "") + std::string("{\"name\":\"TextID\",\"dataType\":\"int\"}");
    // The root is an array, not the expected object, and is nested 100000 deep. A reader that
    // called itself once per level could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The first bracket is a proper listData array; the second puts an array where a string cell
    // belongs, and 4998 more follow inside it.
    const std::string deepInRow =
        R"({"listColumnInfo":[],"listFieldInfo":[{"ID":1,"listData":)" + std::string(5000, '[') + std::string(5000, ']') + "}]}";

    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    // Where a bad number stands decides the result. As cells, "1e400" and "99999999999999999999"
    // are plain strings to the JSON parser, and the row still loads whatever the column makes of
    // them. As a bare ID, 1e400 is a JSON number that cannot be read, and the document is refused.
    const Case cases[] = {
        {"a 4 MB cell", Document({{"CustomIcon", "string"}}, {{1, {huge}}}), true},
        {"200000 cells", R"({"listColumnInfo":[{"name":"TextID","dataType":"int"}],"listFieldInfo":[{"ID":1,"listData":[)" +
                             manyCells + "]}]}",
         true},
        {"20000 columns of one name", "{\"listColumnInfo\":[" + manyColumns + R"(],"listFieldInfo":[{"ID":2,"listData":["1","2"]}]})",
         true},
        {"deep nesting", deep, false},
        {"deep nesting in a row", deepInRow, false},
        {"numbers beyond every range", R"({"listColumnInfo":[{"name":"Delay","dataType":"float"},{"name":"TextID","dataType":"int"}],"listFieldInfo":[{"ID":1,"listData":["1e400","99999999999999999999"]}]})",
         true},
        {"id 1e400", R"({"listColumnInfo":[],"listFieldInfo":[{"ID":1e400,"listData":[]}]})", false},
        {"bad UTF-8", "{\"listColumnInfo\":[],\"listFieldInfo\":[{\"ID\":1,\"listData\":[\"\xff\xfe\"]}]}", false},
        {"NUL inside a cell", std::string("{\"listColumnInfo\":[{\"name\":\"CustomIcon\",\"dataType\":\"string\"}],\"listFieldInfo\":[{\"ID\":1,\"listData\":[\"a\\u0000b\"]}]}"),
         true},
        {"lone NUL byte", std::string(1, '\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableData tables;
        EXPECT_EQ(tables.LoadDocument(JsonDataType::Story, c.text, "odd"), c.loads);
        if (!c.loads) {
            EXPECT_TRUE(tables.GetStoryInfo().empty());
        }
    }

    // Loading is not enough: the long cell and the one with a NUL must also arrive whole. The
    // ASSERTs come first because the lookups below dereference their result.
    TableData tables;
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Story, Document({{"CustomIcon", "string"}}, {{1, {huge}}}), "big"));
    EXPECT_EQ(tables.GetStoryFromItemID(1)->CustomIcon.size(), huge.size());
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Story,
                                    std::string("{\"listColumnInfo\":[{\"name\":\"CustomIcon\",\"dataType\":\"string\"}],"
                                                "\"listFieldInfo\":[{\"ID\":2,\"listData\":[\"a\\u0000b\"]}]}"),
                                    "nul"));
    // The length 3 is needed; built from the literal alone, the string would end at the NUL and be
    // just "a".
    EXPECT_EQ(tables.GetStoryFromItemID(2)->CustomIcon, std::string("a\0b", 3));
}

// Valid JSON with every part of the shape swapped for another kind of value.
TEST(TableFuzz, EveryPartOfTheShapeOfTheWrongKind) {
    engine::LogCapture quiet;
    // Ten values put into nine templates make 90 documents. Some fit their place, such as [] for
    // listColumnInfo or "text" for a name, so LoadAndCheck is used and no refusal is demanded.
    const char* values[] = {"null", "true", "0", "-1", "2.5", "\"text\"", "[]", "{}", "[\"a\"]", "{\"a\":1}"};
    const char* templates[] = {
        R"({"listColumnInfo":@,"listFieldInfo":[]})",
        R"({"listColumnInfo":[],"listFieldInfo":@})",
        R"({"listColumnInfo":[@],"listFieldInfo":[]})",
        R"({"listColumnInfo":[{"name":@,"dataType":"int"}],"listFieldInfo":[]})",
        R"({"listColumnInfo":[{"name":"TextID","dataType":@}],"listFieldInfo":[]})",
        R"({"listColumnInfo":[],"listFieldInfo":[@]})",
        R"({"listColumnInfo":[],"listFieldInfo":[{"ID":@,"listData":[]}]})",
        R"({"listColumnInfo":[],"listFieldInfo":[{"ID":1,"listData":@}]})",
        R"({"listColumnInfo":[{"name":"TextID","dataType":"int"}],"listFieldInfo":[{"ID":1,"listData":[@]}]})",
    };
    for (const char* t : templates) {
        for (const char* v : values) {
            std::string text = t;
            text.replace(text.find('@'), 1, v);
            SCOPED_TRACE(text);
            LoadAndCheck(text);
        }
    }
}

namespace {

// The document as simdjson's full parser reads it by the shape's rules: the
// reference for the loader, which scans the common shape by itself.
std::optional<JsonTable> ReadByTheFullParser(const std::string& text) {
    // The parser owns the parsed document, and the elements and string views below point into it.
    // The texts are therefore copied into the table before the function returns.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    simdjson::dom::object document;
    simdjson::dom::array columns, rows;
    // Each get() returns an error code that is true on failure, and || stops at the first one, so
    // a later step never uses a value that was not filled in.
    if (parser.parse(text).get(root) || root.get_object().get(document) ||
        document["listColumnInfo"].get_array().get(columns) || document["listFieldInfo"].get_array().get(rows))
        return std::nullopt;
    JsonTable table;
    for (simdjson::dom::element c : columns) {
        std::string_view name, dataType;
        if (c["name"].get_string().get(name) || c["dataType"].get_string().get(dataType)) return std::nullopt;
        table.listColumnInfo.push_back({std::string(name), std::string(dataType)});
    }
    for (simdjson::dom::element r : rows) {
        int64_t id = 0;
        simdjson::dom::array cells;
        // A whole number written as 1.0 or 1e2 is a double to simdjson, so get_int64 fails on it.
        // The cast then catches ids beyond int: 2147483647 survives it unchanged, while 2147483648
        // comes back as -2147483648, differs and is refused.
        if (!r.is_object() || r["ID"].get_int64().get(id) || id != static_cast<int>(id) ||
            r["listData"].get_array().get(cells))
            return std::nullopt;
        JsonTableRow& row = table.listFieldInfo.emplace_back();
        row.ID = static_cast<int>(id);
        for (simdjson::dom::element cell : cells) {
            std::string_view text;
            if (cell.get_string().get(text)) return std::nullopt;
            // Built from the view with its length, so a NUL inside a cell is kept.
            row.listData.emplace_back(text);
        }
    }
    return table;
}

void ExpectSameAsTheFullParser(const std::string& text) {
    const std::optional<JsonTable> expected = ReadByTheFullParser(text);
    const std::optional<JsonTable> read = JsonTableLoader::LoadJsonData(text);
    // Both must accept or both must refuse. The ASSERTs leave just this function, so a caller that
    // wants to stop has to ask HasFailure() itself.
    ASSERT_EQ(read.has_value(), expected.has_value());
    if (!read) return;
    // Equal sizes are required before the loop, which indexes both lists with one counter.
    ASSERT_EQ(read->listColumnInfo.size(), expected->listColumnInfo.size());
    for (size_t i = 0; i < read->listColumnInfo.size(); ++i) {
        EXPECT_EQ(read->listColumnInfo[i].name, expected->listColumnInfo[i].name);
        EXPECT_EQ(read->listColumnInfo[i].dataType, expected->listColumnInfo[i].dataType);
    }
    ASSERT_EQ(read->listFieldInfo.size(), expected->listFieldInfo.size());
    for (size_t i = 0; i < read->listFieldInfo.size(); ++i) {
        EXPECT_EQ(read->listFieldInfo[i].ID, expected->listFieldInfo[i].ID);
        EXPECT_EQ(read->listFieldInfo[i].listData, expected->listFieldInfo[i].listData);
    }
}

}  // namespace

// The common shape is scanned without the full parser: it must accept exactly
// what that parser accepts, with the same texts and ids, blanks, escapes and
// number forms included.
TEST(TableFuzz, TheCommonShapeReadsAsTheFullParserReadsIt) {
    // Ends inside the open listFieldInfo array; a case appends its rows and normally the closing
    // "]}".
    const std::string columns = R"({"listColumnInfo":[{"name":"Text","dataType":"string"}],"listFieldInfo":[)";
    // No expected results are written down: the full parser decides for each text. Many cases sit
    // on either side of a limit, such as ids 2147483647 and 2147483648, or a surrogate pair and
    // half of one.
    const std::string cases[] = {
        columns + R"({"ID":1,"listData":["a\"b\\c\/d\be\ff\ng\rh\ti"]}]})",
        columns + R"({"ID":1,"listData":["\u00e9\ud83d\ude00"]}]})",
        columns + R"({"ID":1,"listData":["\ud800"]}]})",    // a lone surrogate
        columns + R"({"ID":1,"listData":["\x"]}]})",
        columns + "{\"ID\":1,\"listData\":[\"tab\there\"]}]}",  // a raw control byte
        columns + "{\"ID\":1,\"listData\":[\"del\x7f\"]}]}",
        columns + "{\"ID\":1,\"listData\":[\"\xc3\xa9\xed\x95\x9c\"]}]}",
        columns + "{\"ID\":1,\"listData\":[\"\xc3\"]}]}",
        " \t\r\n{ \"listColumnInfo\" : [ { \"name\" : \"Text\" , \"dataType\" : \"string\" } ] , \"listFieldInfo\" : "
        "[ { \"ID\" : 1 , \"listData\" : [ \"a\" , \"b\" ] } ] } \n",
        "\xef\xbb\xbf" + columns + R"({"ID":1,"listData":[]}]})",  // a byte order mark
        columns + R"({"ID":0,"listData":[]},{"ID":-0,"listData":[]}]})",
        columns + R"({"ID":-2147483648,"listData":[]},{"ID":2147483647,"listData":[]}]})",
        columns + R"({"ID":2147483648,"listData":[]}]})",
        columns + R"({"ID":007,"listData":[]}]})",
        columns + R"({"ID":1.0,"listData":[]}]})",
        columns + R"({"ID":1e2,"listData":[]}]})",
        columns + R"({"ID":-,"listData":[]}]})",
        columns + R"({"ID":12345678901,"listData":[]}]})",
        columns + R"({"ID":1,"listData":["a",]}]})",
        columns + R"({"ID":1,"listData":["a""b"]}]})",
        columns + R"({"ID":1,"listData":["a"]},]})",
        columns + R"({"ID":1,"listData":["a"]}]}})",
        columns + R"({"ID":1,"listData":["unterminated]}]})",
        columns + R"({"ID":1,"listData":["0123456789abcdef0123456789\"abcdef"]}]})",  // an escape past 16 bytes
        columns.substr(0, columns.size() - 1),
        // The keys and separators as the content files write them are taken at once.
        columns + R"({"ID": 1, "listData": ["a", "b"]}, {"ID": 2, "listData": []}]})",
        columns + R"({"ID": 1, "listData": ["a",  "b", "c" ,"d",)" "\n" R"("e"]}]})",
        columns + R"({"ID": 1, "listData": ["a", ]}]})",
        columns + R"({"ID": 1, "listData": ["a", "b\"", "\n"]}]})",
        columns + R"({"ID": 1, "listData" : [ ]}, {"ID":  2, "listData": [ "a" ]}]})",
        columns + R"({"ID": 1, "listData": ["a", ")",
        columns + R"({"ID": 1, "listData": ["a", "b)",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ExpectSameAsTheFullParser(text);
    }

    engine::LogCapture quiet;
    // Garbled documents, written compactly and as the content files write
    // them (", " between cells, a blank after each key).
    std::string spaced;
    // The sample's names and cells contain no comma or colon, so the blanks fall between tokens
    // and the spaced document has the same content.
    for (const char c : SampleDocument()) {
        spaced += c;
        if (c == ',' || c == ':') spaced += ' ';
    }
    for (const std::string& doc : {SampleDocument(), spaced}) {
        // Seeded anew for each document, so the rounds of the second do not depend on how far the
        // first one got.
        std::mt19937 random(7);
        // Compared with the earlier alphabet this adds the slash and the letters used in escapes,
        // tab, newline and the DEL byte.
        const char alphabet[] = "{}[]\":,\\/bfnrtu0123456789-.eE \t\n\x01\x7f\xff\xc3\xa9";
        for (int round = 0; round < 3000; ++round) {
            std::string text = doc;
            // One to three edits leave nearly all of the text intact, so a reader can get far into
            // it before meeting the damage.
            for (int e = 1 + static_cast<int>(random() % 3); e > 0; --e) {
                const size_t at = random() % text.size();
                const char c = alphabet[random() % (sizeof(alphabet) - 1)];
                // Edits replace or insert but never remove, so the text cannot become empty and
                // the modulo above needs no guard.
                if (random() % 2) text[at] = c;
                else text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
            }
            SCOPED_TRACE(text);
            ExpectSameAsTheFullParser(text);
            // Stops at the first mismatch instead of printing thousands of long texts. The failure
            // stays set for the whole test, so the second document then runs a single round.
            if (HasFailure()) break;
        }
    }
}
