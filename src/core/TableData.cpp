#include "core/TableData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "core/JsonTableLoader.h"
#include "core/TableValueConverter.h"
#include "engine/store/Content.h"
#include "engine/base/Log.h"
#include "engine/store/Text.h"

TableData* TableData::instance = nullptr;
const TableGameState* TableData::gameState = nullptr;

namespace {

// How a record field takes a cell. Every enumeration of the game is int-based,
// so any number becomes "the member of that number", member or not.
enum class FieldKind { Int, Float, Text, Enum };

template <class Row>
struct RowField {
    std::string_view name;
    FieldKind kind;
    size_t offset;               // of a number field in its row
    std::string Row::*text;      // a text field; null for numbers
};

template <class T>
struct MemberOf;
template <class R, class V>
struct MemberOf<V R::*> {
    using Row = R;
    using Value = V;
};

// Enumerations are written as the int they hold.
template <class V>
constexpr bool IsIntEnum() {
    if constexpr (std::is_enum_v<V>) return std::is_same_v<std::underlying_type_t<V>, int>;
    return false;
}

template <auto Member>
constexpr RowField<typename MemberOf<decltype(Member)>::Row> Field(std::string_view name, size_t offset) {
    using Row = typename MemberOf<decltype(Member)>::Row;
    using V = typename MemberOf<decltype(Member)>::Value;
    static_assert(std::is_standard_layout_v<Row>, "fields are reached by offset");
    if constexpr (std::is_same_v<V, std::string>) {
        return {name, FieldKind::Text, offset, Member};
    } else {
        static_assert(std::is_same_v<V, int> || std::is_same_v<V, float> || IsIntEnum<V>());
        return {name, std::is_same_v<V, int> ? FieldKind::Int : std::is_same_v<V, float> ? FieldKind::Float : FieldKind::Enum,
                offset, nullptr};
    }
}

template <class Row>
std::span<const RowField<Row>> FieldsOf();

#define ROW_FIELDS(Row, ...)                                   \
    template <>                                                \
    std::span<const RowField<Row>> FieldsOf<Row>() {           \
        static constexpr RowField<Row> fields[] = {__VA_ARGS__}; \
        return fields;                                         \
    }
#define F(Row, name) Field<&Row::name>(#name, offsetof(Row, name))

ROW_FIELDS(ItemRow, F(ItemRow, ID), F(ItemRow, Name), F(ItemRow, Type), F(ItemRow, Grade), F(ItemRow, StackCount),
           F(ItemRow, Prefab), F(ItemRow, Desc))
ROW_FIELDS(FoodItemRow, F(FoodItemRow, ID), F(FoodItemRow, Grade), F(FoodItemRow, FoodValue), F(FoodItemRow, Full),
           F(FoodItemRow, Percentage), F(FoodItemRow, Type01), F(FoodItemRow, Count01), F(FoodItemRow, Unlock01),
           F(FoodItemRow, Type02), F(FoodItemRow, Count02), F(FoodItemRow, Unlock02), F(FoodItemRow, Type03),
           F(FoodItemRow, Count03), F(FoodItemRow, Unlock03), F(FoodItemRow, Type04), F(FoodItemRow, Count04),
           F(FoodItemRow, Unlock04))
ROW_FIELDS(StringRow, F(StringRow, ID), F(StringRow, Text), F(StringRow, English), F(StringRow, Chinese),
           F(StringRow, Japanese), F(StringRow, Spanish))
ROW_FIELDS(StoryRow, F(StoryRow, ID), F(StoryRow, Type), F(StoryRow, IconType), F(StoryRow, CustomIcon),
           F(StoryRow, TextID), F(StoryRow, NextStoryID), F(StoryRow, SkipFade), F(StoryRow, QuestID),
           F(StoryRow, Delay), F(StoryRow, StoryTrigger))
ROW_FIELDS(QuestRow, F(QuestRow, ID), F(QuestRow, Name), F(QuestRow, ProgressName), F(QuestRow, Desc),
           F(QuestRow, QuestType), F(QuestRow, ClearType), F(QuestRow, ClearDialog), F(QuestRow, ClearDelay),
           F(QuestRow, CanReset), F(QuestRow, Value), F(QuestRow, StartStory), F(QuestRow, PreClearStory),
           F(QuestRow, ClearStory), F(QuestRow, Icon), F(QuestRow, StartTrigger), F(QuestRow, StoryTrigger),
           F(QuestRow, MapIcon), F(QuestRow, ClearIcon), F(QuestRow, NeedQuest_MapIcon))
ROW_FIELDS(NpcQuestRow, F(NpcQuestRow, ID), F(NpcQuestRow, Type), F(NpcQuestRow, CanPlay), F(NpcQuestRow, Priority),
           F(NpcQuestRow, ForestLevel), F(NpcQuestRow, NeedEnergy), F(NpcQuestRow, StoryID), F(NpcQuestRow, QuestID),
           F(NpcQuestRow, NeedQuest), F(NpcQuestRow, MapIcon), F(NpcQuestRow, NeedEvent))
ROW_FIELDS(NpcTalkRow, F(NpcTalkRow, ID), F(NpcTalkRow, Type), F(NpcTalkRow, NeedQuest), F(NpcTalkRow, DisableByQuest),
           F(NpcTalkRow, ForestLevel), F(NpcTalkRow, TextID))
ROW_FIELDS(ChattingRow, F(ChattingRow, ID), F(ChattingRow, Type), F(ChattingRow, ForestLevel),
           F(ChattingRow, SceneType), F(ChattingRow, NeedQuest), F(ChattingRow, TextID))
ROW_FIELDS(NPCCardRow, F(NPCCardRow, ID), F(NPCCardRow, Type), F(NPCCardRow, NameID), F(NPCCardRow, Desc),
           F(NPCCardRow, Favor01), F(NPCCardRow, Favor02), F(NPCCardRow, Favor03), F(NPCCardRow, QuestID),
           F(NPCCardRow, Reward01), F(NPCCardRow, RewardCount01), F(NPCCardRow, Reward02),
           F(NPCCardRow, RewardCount02), F(NPCCardRow, Reward03), F(NPCCardRow, RewardCount03),
           F(NPCCardRow, Reward04), F(NPCCardRow, RewardCount04), F(NPCCardRow, FavorReward),
           F(NPCCardRow, FavorRewardCount))
ROW_FIELDS(NPCCafeChatRow, F(NPCCafeChatRow, ID), F(NPCCafeChatRow, Type), F(NPCCafeChatRow, EnterChat),
           F(NPCCafeChatRow, Enter), F(NPCCafeChatRow, Answer), F(NPCCafeChatRow, AnswerType),
           F(NPCCafeChatRow, EatSound), F(NPCCafeChatRow, StartChat), F(NPCCafeChatRow, Nothing),
           F(NPCCafeChatRow, Bad), F(NPCCafeChatRow, Normal), F(NPCCafeChatRow, Good), F(NPCCafeChatRow, Best),
           F(NPCCafeChatRow, Out), F(NPCCafeChatRow, OutAnswer))
ROW_FIELDS(StoreInfoRow, F(StoreInfoRow, ID), F(StoreInfoRow, Type), F(StoreInfoRow, ItemID),
           F(StoreInfoRow, ItemCount), F(StoreInfoRow, Type01), F(StoreInfoRow, Count01), F(StoreInfoRow, Type02),
           F(StoreInfoRow, Count02), F(StoreInfoRow, NeedQuest), F(StoreInfoRow, NeedEvent))
ROW_FIELDS(ForestUpgradeRow, F(ForestUpgradeRow, ID), F(ForestUpgradeRow, EXP), F(ForestUpgradeRow, NeedQuest))
ROW_FIELDS(RestorantUpgradeRow, F(RestorantUpgradeRow, ID), F(RestorantUpgradeRow, EXP))

#undef F
#undef ROW_FIELDS

using CellKind = TableValueConverter::CellKind;

bool Suits(CellKind cell, FieldKind field) {
    switch (field) {
        case FieldKind::Int:
        case FieldKind::Enum: return cell == CellKind::Int;
        case FieldKind::Float: return cell == CellKind::Float;
        case FieldKind::Text: return cell == CellKind::String;
    }
    return false;
}

// What a document's columns do with their cells, resolved once per document:
// the columns of each kind in their order, so that a row is filled kind by
// kind with no choice made per cell. Enumerations are stored as their int.
enum class CellUse : unsigned char { Skip, Int, Float, Text };

template <class Row>
struct ColumnPlan {
    struct Number {
        size_t column;
        size_t offset;  // of the field in the row
    };
    struct Text {
        size_t column;
        std::string Row::*field;
    };
    std::vector<CellUse> uses;  // by column
    std::vector<Number> ints, floats;
    std::vector<Text> texts;

    void Clear(size_t columnCount) {
        uses.assign(columnCount, CellUse::Skip);
        ints.clear();
        floats.clear();
        texts.clear();
    }
};

// Fills one record from one row: cell i goes to column i's field. A column
// with no field of its name (case counts) or with a type text of no kind
// still uses up its cell; columns past the last cell are skipped. A field
// reads its cell as its own kind, so a column whose type text names another
// kind (invalid content) still gives 0 for a number that does not parse,
// never a half-set value. Returns the first column whose number did not
// parse (set to 0), or -1.
template <class Row>
int FillRow(Row& record, const ColumnPlan<Row>& plan, std::span<const std::string_view> cells) {
    char* const bytes = reinterpret_cast<char*>(&record);
    size_t bad = SIZE_MAX;
    const auto numbers = [&](const auto& columns, auto read) {
        for (const auto& c : columns) {
            if (c.column >= cells.size()) break;
            bool ok;
            const auto value = read(cells[c.column], ok);
            std::memcpy(bytes + c.offset, &value, sizeof value);
            if (!ok) bad = std::min(bad, c.column);
        }
    };
    numbers(plan.ints, [](std::string_view cell, bool& ok) { return TableValueConverter::ReadInt(cell, ok); });
    numbers(plan.floats, [](std::string_view cell, bool& ok) { return TableValueConverter::ReadFloat(cell, ok); });
    for (const auto& c : plan.texts) {
        if (c.column >= cells.size()) break;
        if (!cells[c.column].empty()) record.*c.field = std::string(cells[c.column]);  // records start empty
    }
    return bad == SIZE_MAX ? -1 : static_cast<int>(bad);
}

// A cell quoted in a log line: a short prefix at most.
std::string Quoted(std::string_view text) {
    constexpr size_t kMost = 24;
    return "\"" + std::string(text.substr(0, kMost)) + (text.size() > kMost ? "...\"" : "\"");
}

// The log line of a row that loaded with faults: its numbers that did not
// parse, from the first (`firstBad`, -1 for none), and the columns it has no
// cell for.
[[gnu::noinline]] std::string FaultLine(std::string_view assetName, int id, std::span<const std::string_view> cells,
                                        int firstBad, const std::vector<CellUse>& uses,
                                        const std::vector<std::string>& columnNames) {
    std::string line = "tables: \"" + std::string(assetName) + "\": row " + std::to_string(id) + ":";
    if (firstBad >= 0) {
        const char* sep = " ";
        for (size_t i = static_cast<size_t>(firstBad); i < std::min(cells.size(), uses.size()); ++i) {
            bool ok = true;
            if (uses[i] == CellUse::Skip || uses[i] == CellUse::Text) continue;
            if (uses[i] == CellUse::Float) TableValueConverter::ReadFloat(cells[i], ok);
            else TableValueConverter::ReadInt(cells[i], ok);
            if (ok) continue;
            line += sep + ("column \"" + columnNames[i] + "\" is not a number: " + Quoted(cells[i]) + ", read as 0");
            sep = "; ";
        }
        if (cells.size() < columnNames.size()) line += ";";
    }
    if (cells.size() < columnNames.size()) {
        line += " no cell for column";
        for (size_t i = cells.size(); i < columnNames.size(); ++i)
            line += (i == cells.size() ? " \"" : ", \"") + columnNames[i] + "\"";
    }
    return line;
}

}  // namespace

TableData::TableData() = default;

TableData::~TableData() {
    // The game manager clears the instance itself; a table set that goes away
    // without that must not leave a dangling one.
    if (instance == this) instance = nullptr;
}

void TableData::Initialize() { instance = this; }

void TableData::DestroyClass() { instance = nullptr; }

template <class Row>
bool TableData::LoadRows(JsonTableReader& reader, TableMap<Row>& map, JsonDataType type, std::string_view text,
                         std::string_view assetName) {
    // A document joins its table only whole: rows go straight into an empty
    // table (emptied again on a refusal), else into a table of their own first.
    TableMap<Row> separate;
    const bool direct = map.empty();
    TableMap<Row>& target = direct ? map : separate;
    ColumnPlan<Row> plan;
    std::vector<std::string> columnNames;
    std::vector<std::string> warnings;
    std::vector<std::string> faultyRows;  // one line a row: missing cells, numbers that do not parse
    std::vector<int> repeated;

    auto onColumns = [&](std::span<const JsonTableReader::Column> columns, size_t rowCount) {
        // The reader may start the document over: what its first attempt passed is void.
        target = TableMap<Row>();
        warnings.clear();
        faultyRows.clear();
        repeated.clear();
        target.Reserve(rowCount);
        const std::span<const RowField<Row>> fields = FieldsOf<Row>();
        plan.Clear(columns.size());
        columnNames.clear();
        for (const auto& column : columns) columnNames.emplace_back(column.name);
        for (size_t c = 0; c < columns.size(); ++c) {
            const CellKind cellKind = TableValueConverter::KindOf(columns[c].dataType);
            if (cellKind == CellKind::None) continue;  // no value: the field keeps its default
            for (const RowField<Row>& field : fields) {
                if (field.name != columns[c].name) continue;
                if (field.kind == FieldKind::Text) {
                    plan.uses[c] = CellUse::Text;
                    plan.texts.push_back({c, field.text});
                } else if (field.kind == FieldKind::Float) {
                    plan.uses[c] = CellUse::Float;
                    plan.floats.push_back({c, field.offset});
                } else {
                    plan.uses[c] = CellUse::Int;
                    plan.ints.push_back({c, field.offset});
                }
                if (!Suits(cellKind, field.kind))
                    warnings.push_back("tables: \"" + std::string(assetName) + "\": column \"" +
                                       std::string(columns[c].name) + "\" is \"" + std::string(columns[c].dataType) +
                                       "\" but its field is of another kind; cells are read as the field's kind");
                break;
            }
        }
    };
    auto onRows = [&](const JsonTableReader::Rows& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            // The key is always the row object's "ID", never a cell.
            const int id = rows.ids[r];
            Row* record = target.TryEmplace(id);
            if (!record) {
                repeated.push_back(id);
                continue;
            }
            const std::span<const std::string_view> cells = rows.Cells(r);
            const int firstBad = FillRow<Row>(*record, plan, cells);
            if (firstBad < 0 && cells.size() >= columnNames.size()) continue;
            // Loaded as it stands (defaults for missing cells, 0 for bad numbers), and named.
            faultyRows.push_back(FaultLine(assetName, id, cells, firstBad, plan.uses, columnNames));
        }
    };

    std::string error;
    if (!reader.Read(text, onColumns, onRows, &error)) {
        if (direct) map = TableMap<Row>();
        engine::Log::Error("tables: skipped \"" + std::string(assetName) + "\": " + error);
        return false;
    }
    if (!direct) map.Append(std::move(separate), [&](int id) { repeated.push_back(id); });

    for (const std::string& w : warnings) engine::Log::Warning(w);
    for (const std::string& line : faultyRows) engine::Log::Warning(line);
    for (int id : repeated) {
        if (type == JsonDataType::StringData)
            engine::Log::Error("중복 키 발견 : " + std::to_string(id));
        else  // ids are unique in the other tables too; a repeat is a content fault
            engine::Log::Error("tables: \"" + std::string(assetName) + "\": repeated row id " + std::to_string(id) +
                               "; the first row is kept");
    }
    return true;
}

bool TableData::LoadDocument(JsonTableReader& reader, JsonDataType type, std::string_view text,
                             std::string_view assetName) {
    switch (type) {
        case JsonDataType::Item: return LoadRows(reader, dicItemData, type, text, assetName);
        case JsonDataType::Cooking: return LoadRows(reader, dicFoodItemData, type, text, assetName);
        case JsonDataType::StringData: return LoadRows(reader, dicStringData, type, text, assetName);
        case JsonDataType::Story: return LoadRows(reader, dicStoryData, type, text, assetName);
        case JsonDataType::Quest: return LoadRows(reader, dicQuestData, type, text, assetName);
        case JsonDataType::NpcTalk: return LoadRows(reader, dicNpcTalkData, type, text, assetName);
        case JsonDataType::ForestUpgrade: return LoadRows(reader, dicForestUpgradeData, type, text, assetName);
        case JsonDataType::NpcQuest: return LoadRows(reader, dicNpcQuestData, type, text, assetName);
        case JsonDataType::Chatting: return LoadRows(reader, dicChattingData, type, text, assetName);
        case JsonDataType::NPCInfo: return LoadRows(reader, dicNPCCardData, type, text, assetName);
        case JsonDataType::RestorantUpgrade: return LoadRows(reader, dicRestorantUpgradeData, type, text, assetName);
        case JsonDataType::NPCCafeChat: return LoadRows(reader, dicNPCCafeChatData, type, text, assetName);
        case JsonDataType::StoreInfo: return LoadRows(reader, dicStoreInfoData, type, text, assetName);
        case JsonDataType::StoreExchange:
        case JsonDataType::WorkBook: break;  // passed over by design
    }
    return true;  // as are values outside the kinds
}

bool TableData::LoadDocument(JsonDataType type, std::string_view text, std::string_view assetName) {
    // One parser for every document: its buffers are kept, not made again for each.
    static JsonTableReader reader;
    return LoadDocument(reader, type, text, assetName);
}

void TableData::OnLoadJsonData(const JsonDataInfo& info) {
    if (info.type == JsonDataType::StoreExchange || info.type == JsonDataType::WorkBook ||
        !engine::IsEnumMember(info.type))
        return;
    if (auto text = engine::Content::ReadText(info.asset)) LoadDocument(info.type, *text, info.asset);
}

bool TableData::LoadAll(std::string_view folder) {
    const std::vector<std::string> files = engine::Content::List(folder, ".json");
    if (files.empty()) {
        engine::Log::Error("tables: no table document in \"" + std::string(folder) + "\"");
        return false;
    }
    JsonTableReader reader;  // one parser for the whole set
    bool allLoaded = true;
    for (const std::string& path : files) {
        const size_t slash = path.find_last_of('/');
        const std::string_view file = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
        const std::string_view stem = file.substr(0, file.size() - std::string_view(".json").size());
        // A kind may be split over several documents, "Story_Title.json" beside
        // "Story.json": the kind is the name up to the first "_".
        const std::string_view kindName = stem.substr(0, stem.find('_'));
        const auto type = engine::EnumFromName<JsonDataType>(kindName);
        if (!type) {
            engine::Log::Error("tables: \"" + path + "\" is named after no table kind; skipped");
            allLoaded = false;
            continue;
        }
        const auto text = engine::Content::ReadText(path);
        if (!text) {
            allLoaded = false;
            continue;
        }
        allLoaded = LoadDocument(reader, *type, *text, path) && allLoaded;
    }
    return allLoaded;
}
