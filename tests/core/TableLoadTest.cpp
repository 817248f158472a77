/*
 * Feeds small table documents to TableData and JsonTableLoader, then checks the rows the lookups
 * return and the lines engine::LogCapture recorded. Most documents come from Document(), which
 * takes the columns and then each row's id with its cells; malformed or unusual ones are written
 * out as raw JSON. Each test owns its TableData, so rows do not carry over, but
 * TableData::gameState and TableData::instance are static and outlive a test. A LogCapture has to
 * exist before the load it watches, and its place in a test decides which lines are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/JsonTableLoader.h"
#include "core/TableData.h"
#include "core/TableValueConverter.h"
#include "core/TableTestSupport.h"
#include "engine/base/Log.h"
#include "support/Fixtures.h"

using tabletest::Document;

namespace {

// Ids come out in the map's own iteration order, so comparing the result with a vector checks
// order as well as membership: {30, 10} is not equal to {10, 30}.
template <class Row>
std::vector<int> IdsOf(const TableMap<Row>& map) {
    std::vector<int> ids;
    for (const auto& [id, row] : map) ids.push_back(id);
    return ids;
}

// Counts lines, not occurrences: a line that holds the fragment twice still adds one.
size_t LinesContaining(const engine::LogCapture& log, std::string_view fragment) {
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace

TEST(TableValueConverter, TypeTextsInTheirOrder) {
    // An empty expected means the type text names no kind at all. That differs from a value of 0,
    // which is what a known number kind yields for a cell it cannot parse.
    struct Case {
        const char* type;
        const char* cell;
        std::optional<TableValue> expected;
    };
    // Blanks around a number are ignored, while a string cell keeps them. A number has to parse as
    // a whole: "2.5" as an int gives 0, not 2. 2147483648 is one more than the largest 32-bit int
    // and also gives 0, with no wrapping or clamping.
    const Case cases[] = {
        {"string", " 12 ", TableValue(std::string(" 12 "))},
        {"int", "12", TableValue(12)},
        {"int", " -7 ", TableValue(-7)},
        {"int", "abc", TableValue(0)},
        {"int", "2.5", TableValue(0)},
        {"int", "2147483648", TableValue(0)},  // beyond 32 bits
        {"float", "2.5", TableValue(2.5f)},
        {"float", "-1e2", TableValue(-100.0f)},
        {"float", "x", TableValue(0.0f)},
        {"#CharacterType", "14", TableValue(14)},
        {"float#", "2.5", TableValue(0)},         // not exactly "float": the "#" rule parses an int
        {"string#", "abc", TableValue(0)},
        {"String", "abc", std::nullopt},          // case counts
        {"bool", "true", std::nullopt},
        {"", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        // The same expectation runs for every case, so the trace adds the type and cell to a
        // failure message; the source line alone would not tell them apart.
        SCOPED_TRACE(testing::Message() << '"' << c.type << "\" / \"" << c.cell << '"');
        EXPECT_EQ(TableValueConverter::StringToType(c.type, c.cell), c.expected);
    }
    // Digits later in the text are not picked out, so "x1" is 0 and not 1. 0.25 has an exact
    // binary form, which is why plain equality works for the float.
    EXPECT_EQ(TableValueConverter::StringToInt("x1"), 0);
    EXPECT_EQ(TableValueConverter::StringToFloat("0.25"), 0.25f);
}

// Cell i belongs to column i: a column with no field of its name still uses
// up its cell, and columns past the last cell are left alone.
TEST(TableLoad, CellsGoToColumnsByPosition) {
    TableData tables;
    // In row 1 the nine columns meet eight cells: "99" goes to "id", "3" to Type, "14" to IconType
    // and so on up to "abc" for NextStoryID, which leaves QuestID without a cell. If unknown
    // columns were skipped without using up their cells, everything after "id" would shift by one.
    const std::string doc = Document(
        {{"id", "int"},            // no field "id" (the field is "ID"): cell used up, nothing set
         {"Type", "#StoryType"},
         {"IconType", "#CharacterType"},
         {"Flag", "bool"},         // no such field and no kind
         {"TextID", "bool"},       // a field, but a type text of no kind: stays 0
         {"Delay", "float"},
         {"CustomIcon", "string"},
         {"NextStoryID", "int"},
         {"QuestID", "int"}},
        {{1, {"99", "3", "14", "true", "555", "2.5", "vezez_c", "abc"}},  // one cell short
         {2, {"98", "1"}},                                                // two of nine
         {3, {"1", "2", "13", "x", "4", "0.5", "c", "5", "6", "7", "8"}}});  // extra cells ignored
    // Unknown columns, short rows and surplus cells are not errors of the document, so the load
    // still reports success.
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Story, doc, "story"));

    const StoryRow* a = tables.GetStoryFromItemID(1);
    // ASSERT ends the test when the row is missing; EXPECT would carry on and dereference a null
    // pointer below.
    ASSERT_TRUE(a);
    // Field names are matched with case, so "99" is dropped and ID keeps its 0, yet the row is
    // still found under its row id 1.
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(a->Type, StoryType::CaptionMiddle);
    EXPECT_EQ(a->IconType, CharacterType::Daisy);
    EXPECT_EQ(a->TextID, 0);
    EXPECT_EQ(a->Delay, 2.5f);
    EXPECT_EQ(a->CustomIcon, "vezez_c");
    EXPECT_EQ(a->NextStoryID, 0);  // "abc"
    EXPECT_EQ(a->QuestID, 0);      // no cell

    // Only "98" and "1" exist here: the second sets Type, and the remaining fields show the values
    // a new row starts with.
    const StoryRow* b = tables.GetStoryFromItemID(2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Type, StoryType::ChatMessage);
    EXPECT_EQ(b->IconType, CharacterType::None);
    EXPECT_EQ(b->CustomIcon, "");
    EXPECT_EQ(b->Delay, 0.0f);

    // Row 3 has eleven cells for nine columns. "5" and "6" are the eighth and ninth, and "7" and
    // "8" have no column to go to.
    const StoryRow* c = tables.GetStoryFromItemID(3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->IconType, CharacterType::Chichi);
    EXPECT_EQ(c->NextStoryID, 5);
    EXPECT_EQ(c->QuestID, 6);
}

// The row id 5 stands beside the cells in the document and becomes the key. The cell "7" only
// fills the ID field, so a lookup by 7 finds nothing although row->ID is 7.
TEST(TableLoad, KeyIsTheRowIdNeverACell) {
    TableData tables;
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Item, Document({{"ID", "int"}, {"Name", "int"}}, {{5, {"7", "100"}}}),
                                    "items"));
    EXPECT_FALSE(tables.GetItemDataFromID(7));
    const ItemRow* row = tables.GetItemDataFromID(5);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, 7);
    EXPECT_EQ(row->Name, 100);
}

// An enumeration cell is stored as its integer without a check against the members, so a row with
// 77 can be found by casting 77 to the same enum.
TEST(TableLoad, EnumerationCellOutsideTheMembersStaysANumber) {
    TableData tables;
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::NpcTalk,
                                    Document({{"Type", "#CharacterType"}}, {{1, {"77"}}, {2, {"-3"}}}), "talk"));
    // Replaces the random source, so the query picks the same way on every run.
    tables.randomRange = [](int, int) { return 0; };
    tabletest::FakeGameState state;
    // gameState is a static pointer and state is a local. It is set back to null right after the
    // query and before the ASSERT, so even a failing test does not leave a pointer to a dead
    // object for the next one.
    TableData::gameState = &state;
    const NpcTalkRow* row = tables.GetNextNpcTalkData(static_cast<CharacterType>(77));
    TableData::gameState = nullptr;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, 0);  // no ID column
    EXPECT_EQ(static_cast<int>(row->Type), 77);
    // A value without a member has an empty name, so code that prints enumeration names has to
    // expect "" here.
    EXPECT_EQ(engine::EnumName(row->Type), "");
}

// Maps enumerate in document order, not id order; a second asset of a kind appends.
TEST(TableLoad, RowsKeepDocumentOrderAcrossAssets) {
    TableData tables;
    const std::vector<tabletest::Column> cols = {{"Name", "int"}};
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Quest, Document(cols, {{30, {"1"}}, {10, {"2"}}, {20, {"3"}}}), "a"));
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Quest, Document(cols, {{5, {"4"}}, {25, {"5"}}}), "b"));
    // The ids are chosen so that sorting would show: sorting everything gives 5, 10, 20, 25, 30,
    // and sorting within each asset gives 10, 20, 30, 5, 25.
    EXPECT_EQ(IdsOf(tables.GetQuestInfo()), (std::vector<int>{30, 10, 20, 5, 25}));
    EXPECT_EQ(tables.GetQuestFromID(25)->Name, 5);
}

TEST(TableLoad, RepeatedTextIdKeepsTheFirstRowAndLogs) {
    TableData tables;
    engine::LogCapture log;
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::StringData,
                                    Document({{"Text", "string"}}, {{17, {"first"}}, {3, {"x"}}, {17, {"second"}}}),
                                    "texts"));
    // The second 17 neither replaces the first row nor moves it behind 3. The load still counts as
    // successful, as a repeated id costs only that row.
    EXPECT_EQ(IdsOf(tables.GetStringData()), (std::vector<int>{17, 3}));
    EXPECT_EQ(tables.GetStringData().Find(17)->Text, "first");
    ASSERT_EQ(log.Lines().size(), 1u);
    // This table's message is compared as a whole, so its level prefix, wording and spacing are
    // all fixed. For the other tables only fragments are checked.
    EXPECT_EQ(log.Lines()[0], "error: 중복 키 발견 : 17");
}

TEST(TableLoad, RepeatedIdInOtherTablesKeepsTheFirstRowAndLogs) {
    TableData tables;
    engine::LogCapture log;
    // Across two assets of one kind too.
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Cooking, Document({{"FoodValue", "int"}}, {{200101, {"5"}}}), "one"));
    // The first load has nothing to report, so the one expected line must come from this one and
    // name "two", the asset with the repeat. FoodValue stays 5 and does not become 9.
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Cooking, Document({{"FoodValue", "int"}}, {{200101, {"9"}}}), "two"));
    EXPECT_EQ(tables.GetFoodItemTable(200101)->FoodValue, 5);
    EXPECT_EQ(tables.GetFoodItemData().size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"two\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].find("200101"), std::string::npos);
}

TEST(TableLoad, PassedOverKindsChangeNothing) {
    TableData tables;
    engine::LogCapture log;
    const std::string items = Document({{"Name", "int"}}, {{1, {"1"}}});
    // The casts add raw numbers to the named kinds, so the loader cannot count on receiving only
    // kinds it has a table for.
    for (JsonDataType type : {JsonDataType::StoreExchange, JsonDataType::WorkBook, static_cast<JsonDataType>(15),
                              static_cast<JsonDataType>(-1)}) {
        EXPECT_TRUE(tables.LoadDocument(type, items, "x"));
        EXPECT_TRUE(tables.LoadDocument(type, "not even json", "x"));  // not read at all
        // Nothing comes back from this call, so the log is where a failed read would show. The
        // file does not exist, and the empty log at the end means that it was not reported as
        // missing.
        tables.OnLoadJsonData({type, "tables/does-not-exist.json"});
    }
    // The document passed in does hold a row 1, so finding none shows that a passed-over kind does
    // not end up in the item table.
    EXPECT_FALSE(tables.GetItemDataFromID(1));
    EXPECT_TRUE(log.Lines().empty());
}

// A document that is no table document is logged once, with its asset's
// name, and skipped whole: the rows already loaded stay, later assets load.
TEST(TableLoad, BadDocumentIsSkippedWholeWithOneLine) {
    const std::string good = Document({{"Name", "int"}}, {{1, {"11"}}});
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases go from broken syntax, through JSON of the wrong shape, to faults inside single
    // rows. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so it must be refused and
    // not truncated. "bad row late" has a valid row 2 before a row 3 without listData, and row 2
    // must not be kept. "trailing text" begins with a complete good document and still fails.
    const Case cases[] = {
        {"empty text", ""},
        {"not JSON", "{listColumnInfo: []"},
        {"JSON null", "null"},
        {"an array", "[]"},
        {"no lists", "{}"},
        {"no rows", R"({"listColumnInfo":[]})"},
        {"rows not a list", R"({"listColumnInfo":[],"listFieldInfo":{}})"},
        {"column without dataType", R"({"listColumnInfo":[{"name":"Name"}],"listFieldInfo":[]})"},
        {"row id as text", R"({"listColumnInfo":[],"listFieldInfo":[{"ID":"2","listData":[]}]})"},
        {"row id beyond 32 bits", R"({"listColumnInfo":[],"listFieldInfo":[{"ID":4294967297,"listData":[]}]})"},
        {"row id real", R"({"listColumnInfo":[],"listFieldInfo":[{"ID":2.5,"listData":[]}]})"},
        {"number cell", R"({"listColumnInfo":[{"name":"Name","dataType":"int"}],"listFieldInfo":[{"ID":2,"listData":[3]}]})"},
        {"bad row late", R"({"listColumnInfo":[{"name":"Name","dataType":"int"}],"listFieldInfo":[{"ID":2,"listData":["3"]},{"ID":3}]})"},
        {"trailing text", good + " x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableData tables;
        ASSERT_TRUE(tables.LoadDocument(JsonDataType::Quest, good, "first"));
        // Capturing starts after the good load and is checked before the next one, so the single
        // line can only belong to the bad document.
        engine::LogCapture log;
        EXPECT_FALSE(tables.LoadDocument(JsonDataType::Quest, c.text, "tables/Broken.json"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("tables/Broken.json"), std::string::npos);
        EXPECT_EQ(IdsOf(tables.GetQuestInfo()), std::vector<int>{1});  // nothing of the bad one, e.g. row 2
        // A failed load must not leave a half-read state behind. The next document adds row 4 to
        // the surviving row 1, which makes two rows.
        EXPECT_TRUE(tables.LoadDocument(JsonDataType::Quest, Document({{"Name", "int"}}, {{4, {"4"}}}), "next"));
        EXPECT_EQ(tables.GetQuestInfo().size(), 2u);
    }
}

TEST(TableLoad, EmptyListsAndUnknownKeysAreFine) {
    TableData tables;
    engine::LogCapture log;
    // Lists that are present but empty are valid, whereas the previous test shows that a document
    // without listFieldInfo is refused.
    EXPECT_TRUE(tables.LoadDocument(JsonDataType::Quest, R"({"listColumnInfo":[],"listFieldInfo":[]})", "empty"));
    // The rows come before the columns here, and listData before ID. Cells can be matched to
    // fields only once the columns are known, so "8" must be held until "Name" has been read. The
    // keys "version", "note" and "width" are ignored.
    EXPECT_TRUE(tables.LoadDocument(
        JsonDataType::Quest,
        R"({"listFieldInfo":[{"listData":["8"],"ID":3,"note":1}],"version":2,"listColumnInfo":[{"dataType":"int","name":"Name","width":4}]})",
        "reordered"));
    EXPECT_EQ(tables.GetQuestFromID(3)->Name, 8);
    EXPECT_TRUE(log.Lines().empty());
}

// Documents whose rows are already read when they turn out to be of another
// valid shape are read again from the start: every row once, nothing logged.
TEST(TableLoad, DocumentsOffTheCommonShapeLateLoadEachRowOnce) {
    // Shared pieces for the cases below. Each text starts with the columns and two ordinary rows,
    // so rows 1 and 2 have been read before the unusual part appears.
    const std::string columns = R"("listColumnInfo":[{"name":"Name","dataType":"int"}])";
    const std::string rows = R"({"ID":1,"listData":["11"]},{"ID":2,"listData":["12"]})";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a key after the rows", "{" + columns + R"(,"listFieldInfo":[)" + rows + R"(],"version":2})"},
        {"a late row with its keys swapped", "{" + columns + R"(,"listFieldInfo":[)" + rows + R"(,{"listData":["13"],"ID":3}]})"},
        {"a late row with another key", "{" + columns + R"(,"listFieldInfo":[)" + rows + R"(,{"ID":3,"listData":["13"],"note":"x"}]})"},
        {"a late key escaped", "{" + columns + R"(,"listFieldInfo":[)" + rows + R"(,{"ID":3,"listData":["13"]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableData tables;
        engine::LogCapture log;
        // Row 7 gives the quest table something to lose: starting a document again may drop the
        // rows of that document, but not those of an earlier one.
        ASSERT_TRUE(tables.LoadDocument(JsonDataType::Quest, Document({{"Name", "int"}}, {{7, {"17"}}}), "first"));
        ASSERT_TRUE(tables.LoadDocument(JsonDataType::Quest, c.text, "second"));  // joins a table that has rows
        ASSERT_TRUE(tables.LoadDocument(JsonDataType::Story, c.text, "alone"));   // fills an empty one
        // A repeated id is logged, so an empty log also shows that rows 1 and 2 were not offered
        // to the table a second time.
        EXPECT_TRUE(log.Lines().empty());
        const std::vector<int> ids = IdsOf(tables.GetQuestInfo());
        // The quest ids are 7, 1, 2 and in some cases 3. Without the leading 7 they must equal the
        // ids of the story table, which was loaded from the same text alone.
        EXPECT_EQ(std::vector<int>(ids.begin() + 1, ids.end()), IdsOf(tables.GetStoryInfo()));
        EXPECT_EQ(ids.front(), 7);
        EXPECT_EQ(tables.GetQuestFromID(2)->Name, 12);
        const auto table = JsonTableLoader::LoadJsonData(c.text);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->listColumnInfo.size(), 1u);
        // ids also counts row 7, which came from the other document. With ids 7, 1, 2, 3 the
        // parsed text must hold three rows; rows kept from an abandoned first pass would raise
        // that number.
        EXPECT_EQ(table->listFieldInfo.size(), ids.size() - 1);
    }
}

// A column whose type text names another kind than its field reads the cell as
// the field's kind, and says so once per column.
TEST(TableLoad, ColumnOfAnotherKindReadsAsTheFieldsKind) {
    TableData tables;
    engine::LogCapture log;
    // All four types name a known kind, just not that of the field. This differs from a type such
    // as "bool", which names no kind and leaves the field untouched.
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Story,
                                    Document({{"TextID", "string"}, {"Delay", "int"}, {"CustomIcon", "float"},
                                              {"NextStoryID", "float"}},
                                             {{1, {"12", "1.5", "2.5", "2.5"}}, {2, {"x", "3", "y", "4"}}}),
                                    "story"));
    const StoryRow* a = tables.GetStoryFromItemID(1);
    EXPECT_EQ(a->TextID, 12);
    // Read by the column's type, "1.5" would be a bad int and give 0; the float field decides, so
    // the fraction survives.
    EXPECT_EQ(a->Delay, 1.5f);
    EXPECT_EQ(a->CustomIcon, "2.5");
    EXPECT_EQ(a->NextStoryID, 0);  // a real is no integer
    const StoryRow* b = tables.GetStoryFromItemID(2);
    EXPECT_EQ(b->TextID, 0);
    EXPECT_EQ(b->NextStoryID, 4);
    // A line for each column of another kind, and one for each row with a number that does not parse.
    EXPECT_EQ(log.Lines().size(), 6u);
}

// Rows shorter than the columns and numbers that do not parse load as they
// stand (defaults, 0) and each such row is named in one line.
TEST(TableLoad, ShortRowsAndBadNumbersAreNamedRowByRow) {
    TableData tables;
    engine::LogCapture log;
    // Row 1 is complete, row 2 is short, row 3 has two bad numbers, row 4 has only empty cells,
    // and row 5 is both short and bad. None of this makes the load fail.
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::Story,
                                    Document({{"TextID", "int"}, {"Delay", "float"}, {"CustomIcon", "string"},
                                              {"QuestID", "int"}},
                                             {{1, {"12", "0.5", "icon", "7"}},
                                              {2, {"12"}},
                                              {3, {"many", "soon", "", "-3"}},
                                              {4, {"", "", "", ""}},
                                              {5, {"99999999999", "0.25"}}}),
                                    "tables/Story.json"));
    const StoryRow* shortRow = tables.GetStoryFromItemID(2);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(shortRow->TextID, 12);
    EXPECT_EQ(shortRow->Delay, 0.0f);
    EXPECT_EQ(shortRow->QuestID, 0);
    // A bad cell does not end its row: "many" and "soon" become 0, and the "-3" after them is
    // still read.
    const StoryRow* bad = tables.GetStoryFromItemID(3);
    EXPECT_EQ(bad->TextID, 0);
    EXPECT_EQ(bad->Delay, 0.0f);
    EXPECT_EQ(bad->QuestID, -3);

    // Rows 2, 3 and 5 each get one line, in document order, which is why the checks below can use
    // fixed indexes.
    ASSERT_EQ(log.Lines().size(), 3u) << "rows 1 and 4 are whole";  // empty cells are no value, not a fault
    // The columns without a cell are listed together in column order, not one line each.
    EXPECT_NE(log.Lines()[0].find("\"tables/Story.json\": row 2: no cell for column \"Delay\", \"CustomIcon\", \"QuestID\""),
              std::string::npos)
        << log.Lines()[0];
    // Both bad cells of row 3 share this line, separated by a semicolon.
    EXPECT_NE(log.Lines()[1].find("row 3: column \"TextID\" is not a number: \"many\", read as 0; column \"Delay\""),
              std::string::npos)
        << log.Lines()[1];
    // "-3" did parse, so its column must not be named among the faults of the row.
    EXPECT_EQ(log.Lines()[1].find("QuestID"), std::string::npos);
    // When a row has both kinds of fault, the bad numbers come before the missing cells.
    // 99999999999 is all digits but too large for 32 bits, so it counts as not a number.
    EXPECT_NE(log.Lines()[2].find("row 5: column \"TextID\" is not a number: \"99999999999\", read as 0; no cell for column \"CustomIcon\", \"QuestID\""),
              std::string::npos)
        << log.Lines()[2];
}

// Every column name of every table reaches the field of that name.
TEST(TableLoad, EveryColumnReachesItsField) {
    TableData tables;
    engine::LogCapture log;
    // Gives each column its own value, its position counted from 1, and loads them as row 1. For
    // the item table Name gets "2", Type gets "3" and Prefab gets "t6", so two fields that were
    // mixed up would hold each other's values. The order of the column list therefore fixes the
    // numbers expected below.
    auto load = [&](JsonDataType type, std::vector<tabletest::Column> cols) {
        std::vector<std::string> cells;
        for (size_t i = 0; i < cols.size(); ++i) {
            // Only "string" and "float" need their own form; "int" and the "#" types all take a
            // plain integer. The ".5" would be lost if a float column were read as an integer, and
            // it compares exactly.
            const std::string& t = cols[i].dataType;
            cells.push_back(t == "string" ? "t" + std::to_string(i + 1)
                            : t == "float" ? std::to_string(i + 1) + ".5"
                                           : std::to_string(i + 1));
        }
        ASSERT_TRUE(tables.LoadDocument(type, Document(cols, {{1, cells}}), "all"));
    };
    load(JsonDataType::Item, {{"ID", "int"}, {"Name", "int"}, {"Type", "#ItemType"}, {"Grade", "int"},
                              {"StackCount", "int"}, {"Prefab", "string"}, {"Desc", "int"}});
    // Each load fills a different table with a row 1, so the same id can be looked up every time
    // without a repeat being logged.
    const ItemRow& item = *tables.GetItemDataFromID(1);
    EXPECT_EQ(item.ID, 1); EXPECT_EQ(item.Name, 2); EXPECT_EQ(item.Type, ItemType::Quest); EXPECT_EQ(item.Grade, 4);
    EXPECT_EQ(item.StackCount, 5); EXPECT_EQ(item.Prefab, "t6"); EXPECT_EQ(item.Desc, 7);

    // The four groups of Type, Count and Unlock differ only in their number. Type02 is the ninth
    // column and Count02 the tenth, so a field bound to the wrong group shows at once.
    load(JsonDataType::Cooking,
         {{"ID", "int"}, {"Grade", "#FoodGrade"}, {"FoodValue", "int"}, {"Full", "int"}, {"Percentage", "int"},
          {"Type01", "#IngredientType"}, {"Count01", "int"}, {"Unlock01", "int"}, {"Type02", "#IngredientType"},
          {"Count02", "int"}, {"Unlock02", "int"}, {"Type03", "#IngredientType"}, {"Count03", "int"},
          {"Unlock03", "int"}, {"Type04", "#IngredientType"}, {"Count04", "int"}, {"Unlock04", "int"}});
    const FoodItemRow& food = *tables.GetFoodItemTable(1);
    EXPECT_EQ(food.ID, 1); EXPECT_EQ(food.Grade, FoodGrade::Expert); EXPECT_EQ(food.FoodValue, 3);
    EXPECT_EQ(food.Full, 4); EXPECT_EQ(food.Percentage, 5);
    EXPECT_EQ(food.Type01, IngredientType::Bean); EXPECT_EQ(food.Count01, 7); EXPECT_EQ(food.Unlock01, 8);
    EXPECT_EQ(food.Type02, IngredientType::Mushroom); EXPECT_EQ(food.Count02, 10); EXPECT_EQ(food.Unlock02, 11);
    EXPECT_EQ(food.Type03, IngredientType::Egg); EXPECT_EQ(food.Count03, 13); EXPECT_EQ(food.Unlock03, 14);
    EXPECT_EQ(static_cast<int>(food.Type04), 15); EXPECT_EQ(food.Count04, 16); EXPECT_EQ(food.Unlock04, 17);

    load(JsonDataType::StringData, {{"ID", "int"}, {"Text", "string"}, {"English", "string"}, {"Chinese", "string"},
                                    {"Japanese", "string"}, {"Spanish", "string"}});
    const StringRow& text = *tables.GetStringData().Find(1);
    EXPECT_EQ(text.ID, 1); EXPECT_EQ(text.Text, "t2"); EXPECT_EQ(text.English, "t3"); EXPECT_EQ(text.Chinese, "t4");
    EXPECT_EQ(text.Japanese, "t5"); EXPECT_EQ(text.Spanish, "t6");

    load(JsonDataType::Story, {{"ID", "int"}, {"Type", "#StoryType"}, {"IconType", "#CharacterType"},
                               {"CustomIcon", "string"}, {"TextID", "int"}, {"NextStoryID", "int"},
                               {"SkipFade", "int"}, {"QuestID", "int"}, {"Delay", "float"},
                               {"StoryTrigger", "string"}});
    // Type and IconType are compared by member, which also ties the members to their numbers: 2 is
    // CaptionBottom and 3 is Jose.
    const StoryRow& story = *tables.GetStoryFromItemID(1);
    EXPECT_EQ(story.ID, 1); EXPECT_EQ(story.Type, StoryType::CaptionBottom); EXPECT_EQ(story.IconType, CharacterType::Jose);
    EXPECT_EQ(story.CustomIcon, "t4"); EXPECT_EQ(story.TextID, 5); EXPECT_EQ(story.NextStoryID, 6);
    EXPECT_EQ(story.SkipFade, 7); EXPECT_EQ(story.QuestID, 8); EXPECT_EQ(story.Delay, 9.5f);
    EXPECT_EQ(story.StoryTrigger, "t10");

    load(JsonDataType::Quest,
         {{"ID", "int"}, {"Name", "int"}, {"ProgressName", "int"}, {"Desc", "int"}, {"QuestType", "#QuestType"},
          {"ClearType", "#QuestClearType"}, {"ClearDialog", "#ClearDialogType"}, {"ClearDelay", "float"},
          {"CanReset", "int"}, {"Value", "string"}, {"StartStory", "int"}, {"PreClearStory", "int"},
          {"ClearStory", "int"}, {"Icon", "string"}, {"StartTrigger", "string"}, {"StoryTrigger", "string"},
          {"MapIcon", "string"}, {"ClearIcon", "string"}, {"NeedQuest_MapIcon", "int"}});
    const QuestRow& quest = *tables.GetQuestFromID(1);
    EXPECT_EQ(quest.ID, 1); EXPECT_EQ(quest.Name, 2); EXPECT_EQ(quest.ProgressName, 3); EXPECT_EQ(quest.Desc, 4);
    EXPECT_EQ(static_cast<int>(quest.QuestType), 5); EXPECT_EQ(static_cast<int>(quest.ClearType), 6);  // a gap in the members: kept as 6
    EXPECT_EQ(static_cast<int>(quest.ClearDialog), 7); EXPECT_EQ(quest.ClearDelay, 8.5f); EXPECT_EQ(quest.CanReset, 9);
    EXPECT_EQ(quest.Value, "t10"); EXPECT_EQ(quest.StartStory, 11); EXPECT_EQ(quest.PreClearStory, 12);
    EXPECT_EQ(quest.ClearStory, 13); EXPECT_EQ(quest.Icon, "t14"); EXPECT_EQ(quest.StartTrigger, "t15");
    EXPECT_EQ(quest.StoryTrigger, "t16"); EXPECT_EQ(quest.MapIcon, "t17"); EXPECT_EQ(quest.ClearIcon, "t18");
    EXPECT_EQ(quest.NeedQuest_MapIcon, 19);

    load(JsonDataType::NpcQuest, {{"ID", "int"}, {"Type", "#CharacterType"}, {"CanPlay", "int"}, {"Priority", "int"},
                                  {"ForestLevel", "int"}, {"NeedEnergy", "int"}, {"StoryID", "int"},
                                  {"QuestID", "int"}, {"NeedQuest", "string"}, {"MapIcon", "string"},
                                  {"NeedEvent", "string"}});
    // NeedQuest is a text field in this table, hence "t9", while the Chatting and StoreInfo tables
    // below hold an int under the same name.
    const NpcQuestRow& offer = *tables.GetNpcQuestData().Find(1);
    EXPECT_EQ(offer.ID, 1); EXPECT_EQ(offer.Type, CharacterType::Voza); EXPECT_EQ(offer.CanPlay, 3);
    EXPECT_EQ(offer.Priority, 4); EXPECT_EQ(offer.ForestLevel, 5); EXPECT_EQ(offer.NeedEnergy, 6);
    EXPECT_EQ(offer.StoryID, 7); EXPECT_EQ(offer.QuestID, 8); EXPECT_EQ(offer.NeedQuest, "t9");
    EXPECT_EQ(offer.MapIcon, "t10"); EXPECT_EQ(offer.NeedEvent, "t11");

    // Small talk has no whole-table accessor: read the row through the query.
    ASSERT_TRUE(tables.LoadDocument(JsonDataType::NpcTalk,
                                    Document({{"ID", "int"}, {"Type", "#CharacterType"}, {"NeedQuest", "string"},
                                              {"DisableByQuest", "string"}, {"ForestLevel", "int"}, {"TextID", "int"}},
                                             {{1, {"1", "2", "7", "8", "5", "6"}}}),
                                    "talk"));
    // The generated cells would put texts like "t3" in NeedQuest, so this row is written by hand
    // to fit the query. The state matches it: forest level 5, quest 7 from NeedQuest cleared, and
    // quest 8 from DisableByQuest not cleared.
    tabletest::FakeGameState state;
    TableData::gameState = &state;
    tables.randomRange = [](int, int) { return 0; };
    state.forestLevel = 5;
    state.cleared = {7};
    const NpcTalkRow* talk = tables.GetNextNpcTalkData(CharacterType::Voza);
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->ID, 1); EXPECT_EQ(talk->Type, CharacterType::Voza); EXPECT_EQ(talk->NeedQuest, "7");
    EXPECT_EQ(talk->DisableByQuest, "8"); EXPECT_EQ(talk->ForestLevel, 5); EXPECT_EQ(talk->TextID, 6);
    // Detached as soon as the row has been checked, because state is a local and the loads that
    // follow do not need it.
    TableData::gameState = nullptr;

    load(JsonDataType::Chatting, {{"ID", "int"}, {"Type", "#CharacterType"}, {"ForestLevel", "int"},
                                  {"SceneType", "string"}, {"NeedQuest", "int"}, {"TextID", "int"}});
    const ChattingRow& chat = *tables.GetChattingFromItemID(1);
    EXPECT_EQ(chat.ID, 1); EXPECT_EQ(chat.Type, CharacterType::Voza); EXPECT_EQ(chat.ForestLevel, 3);
    EXPECT_EQ(chat.SceneType, "t4"); EXPECT_EQ(chat.NeedQuest, 5); EXPECT_EQ(chat.TextID, 6);

    load(JsonDataType::NPCInfo,
         {{"ID", "int"}, {"Type", "#CharacterType"}, {"NameID", "int"}, {"Desc", "int"}, {"Favor01", "int"},
          {"Favor02", "int"}, {"Favor03", "int"}, {"QuestID", "int"}, {"Reward01", "int"}, {"RewardCount01", "int"},
          {"Reward02", "int"}, {"RewardCount02", "int"}, {"Reward03", "int"}, {"RewardCount03", "int"},
          {"Reward04", "int"}, {"RewardCount04", "int"}, {"FavorReward", "int"}, {"FavorRewardCount", "int"}});
    const NPCCardRow& card = *tables.GetNpcInfoFromItemID(1);
    // The fields stand in the order of the columns loaded above, so entry i must hold i + 1. A new
    // column has to be added at the same place in both lists, and the loop bound raised with it.
    const int cardValues[] = {card.ID, static_cast<int>(card.Type), card.NameID, card.Desc, card.Favor01, card.Favor02,
                              card.Favor03, card.QuestID, card.Reward01, card.RewardCount01, card.Reward02,
                              card.RewardCount02, card.Reward03, card.RewardCount03, card.Reward04,
                              card.RewardCount04, card.FavorReward, card.FavorRewardCount};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(cardValues[i], i + 1) << "card column " << i;

    load(JsonDataType::NPCCafeChat,
         {{"ID", "int"}, {"Type", "#CharacterType"}, {"EnterChat", "int"}, {"Enter", "int"}, {"Answer", "int"},
          {"AnswerType", "int"}, {"EatSound", "int"}, {"StartChat", "int"}, {"Nothing", "int"}, {"Bad", "int"},
          {"Normal", "int"}, {"Good", "int"}, {"Best", "int"}, {"Out", "int"}, {"OutAnswer", "int"}});
    const NPCCafeChatRow& cafe = *tables.GetNpcCafeChatFromItemID(1);
    // Works like the card values above: OutAnswer is the fifteenth column and must hold 15.
    const int cafeValues[] = {cafe.ID, static_cast<int>(cafe.Type), cafe.EnterChat, cafe.Enter, cafe.Answer,
                              cafe.AnswerType, cafe.EatSound, cafe.StartChat, cafe.Nothing, cafe.Bad, cafe.Normal,
                              cafe.Good, cafe.Best, cafe.Out, cafe.OutAnswer};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(cafeValues[i], i + 1) << "cafe column " << i;

    load(JsonDataType::StoreInfo, {{"ID", "int"}, {"Type", "#StoreType"}, {"ItemID", "int"}, {"ItemCount", "int"},
                                   {"Type01", "int"}, {"Count01", "int"}, {"Type02", "int"}, {"Count02", "int"},
                                   {"NeedQuest", "int"}, {"NeedEvent", "string"}});
    // Type, Type01 and Type02 are separate fields, so names must match in full: Type holds member
    // 2 and Type01 the plain number 5.
    const StoreInfoRow& shop = *tables.GetStoreInfoData().Find(1);
    EXPECT_EQ(shop.ID, 1); EXPECT_EQ(shop.Type, StoreType::Ruby); EXPECT_EQ(shop.ItemID, 3); EXPECT_EQ(shop.ItemCount, 4);
    EXPECT_EQ(shop.Type01, 5); EXPECT_EQ(shop.Count01, 6); EXPECT_EQ(shop.Type02, 7); EXPECT_EQ(shop.Count02, 8);
    EXPECT_EQ(shop.NeedQuest, 9); EXPECT_EQ(shop.NeedEvent, "t10");

    load(JsonDataType::ForestUpgrade, {{"ID", "int"}, {"EXP", "int"}, {"NeedQuest", "string"}});
    const ForestUpgradeRow& level = *tables.GetForestUpgradeFromItemID(1);
    EXPECT_EQ(level.ID, 1); EXPECT_EQ(level.EXP, 2); EXPECT_EQ(level.NeedQuest, "t3");

    load(JsonDataType::RestorantUpgrade, {{"ID", "int"}, {"EXP", "int"}});
    const RestorantUpgradeRow& cafeLevel = *tables.GetRestorantUpgradeFromItemID(1);
    EXPECT_EQ(cafeLevel.ID, 1); EXPECT_EQ(cafeLevel.EXP, 2);

    // The capture has been open since the start of the test, so one column whose type text did not
    // suit its field, in any of the tables, would fail here.
    EXPECT_TRUE(log.Lines().empty());  // every type text suited its field
}

TEST(JsonTableLoader, ReadsTheDocumentByFieldName) {
    // Parses without a TableData, so the raw cells can be seen. The id -4 and the cell "1" stay
    // separate, the quotes and the line break must come back unescaped, and row 9 is valid
    // although it has no cells for two columns.
    const auto table = JsonTableLoader::LoadJsonData(
        Document({{"ID", "int"}, {"Text", "string"}}, {{-4, {"1", "a \"quoted\"\nline"}}, {9, {}}}));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->listColumnInfo.size(), 2u);
    EXPECT_EQ(table->listColumnInfo[1].name, "Text");
    EXPECT_EQ(table->listColumnInfo[1].dataType, "string");
    ASSERT_EQ(table->listFieldInfo.size(), 2u);
    EXPECT_EQ(table->listFieldInfo[0].ID, -4);
    EXPECT_EQ(table->listFieldInfo[0].listData, (std::vector<std::string>{"1", "a \"quoted\"\nline"}));
    EXPECT_TRUE(table->listFieldInfo[1].listData.empty());
    std::string error;
    // "null" is valid JSON but no table, so the result is empty and the reason goes to error. That
    // argument is optional, as the call above leaves it out.
    EXPECT_FALSE(JsonTableLoader::LoadJsonData("null", &error));
    EXPECT_FALSE(error.empty());
}

TEST(TableLoad, LoadAllLoadsTheGoodFilesOfAMixedFolder) {
    // Points the content root at the fixtures. It has to be in place before LoadAll, whose folder
    // name is relative to that root.
    tabletest::ContentRootScope root(test::FixturePath(""));
    TableData tables;
    engine::LogCapture log;
    // One bad file makes the whole call return false, but the rows of the good files stay loaded,
    // so false does not mean that the tables are empty.
    EXPECT_FALSE(tables.LoadAll("tables_mixed"));
    EXPECT_TRUE(tables.GetItemDataFromID(100101));                  // Item.json
    EXPECT_EQ(tables.GetQuestInfo().size(), 0u);                    // Quest.json is broken
    EXPECT_EQ(tables.GetStoryFromItemID(100001)->TextID, 100001);   // Story.json, after the broken one
    // The total of two and the two counts below belong together: each faulty file has one line,
    // and nothing else was logged.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(LinesContaining(log, "tables_mixed/Quest.json"), 1u);
    EXPECT_EQ(LinesContaining(log, "tables_mixed/Recipes.json"), 1u);  // named after no kind
}

TEST(TableLoad, OnLoadJsonDataReadsItsAsset) {
    tabletest::ContentRootScope root(test::FixturePath(""));
    TableData tables;
    tables.OnLoadJsonData({JsonDataType::Item, "tables_mixed/Item.json"});
    EXPECT_TRUE(tables.GetItemDataFromID(100101));
    // Opened after the good load, so a recorded line can only come from the refused path.
    engine::LogCapture log;
    tables.OnLoadJsonData({JsonDataType::Item, "../outside.json"});  // refused by the content folder
    EXPECT_FALSE(log.Lines().empty());
}

TEST(TableLoad, InstanceIsSetByItsOwner) {
    {
        // Lives in an inner block so that its destructor runs before the last check.
        TableData tables;
        EXPECT_EQ(TableData::instance, nullptr);  // the constructor leaves it to the game manager
        tables.Initialize();
        EXPECT_EQ(TableData::instance, &tables);
        // tables is a local that is used again afterwards, so this call may only clear the pointer
        // and must not free the object.
        TableData::DestroyClass();
        EXPECT_EQ(TableData::instance, nullptr);
        // Sets the pointer once more, so that the check after the block tests the destructor and
        // not DestroyClass.
        tables.Initialize();
    }
    EXPECT_EQ(TableData::instance, nullptr);  // never left dangling
}
