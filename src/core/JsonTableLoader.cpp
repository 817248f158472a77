#include "core/JsonTableLoader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include <simdjson.h>

namespace ondemand = simdjson::ondemand;

struct JsonTableReader::Impl {
    // The common shape is read in one walk over the text; anything else (other
    // keys, other key orders, escaped keys, faults) is read again by the full
    // parser, which decides what is accepted and says why not.
    ondemand::parser walker;
    simdjson::dom::parser parser;
    std::unique_ptr<char[]> padded;  // the text, with the padding the walker reads past its end
    size_t paddedSize = 0;
    std::vector<Column> columns;
    std::vector<std::string_view> cells;  // one row's, reused

    bool ReadCommon(std::string_view text, const ColumnsFn& onColumns, const RowFn& onRow);
    bool ReadWhole(std::string_view text, const ColumnsFn& onColumns, const RowFn& onRow, std::string* error);
};

JsonTableReader::JsonTableReader() : impl(std::make_unique<Impl>()) {}
JsonTableReader::~JsonTableReader() = default;

namespace {

std::string At(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index) + ": "; }

// A text value, unescaped into the walker's buffer (valid until the next
// document). Pointer and length come apart: a 16-byte view written through
// memory and read back at once stalls on every cell.
[[gnu::always_inline]] inline bool TextOf(ondemand::value& value, const char*& data, size_t& size) {
    std::string_view text;
    if (value.get_string().get(text)) return false;
    data = text.data();
    size = text.size();
    return true;
}

// The row id as the full parser reads it: an integer number within 32 bits.
bool IdOf(ondemand::value value, int64_t& id) {
    ondemand::number number;
    if (value.get_number().get(number) || !number.is_int64()) return false;
    id = number.get_int64();
    return id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
}

}  // namespace

// {"listColumnInfo":[{"name":..,"dataType":..},..],"listFieldInfo":[{"ID":..,"listData":[..]},..]}
// with those keys in that order, unescaped, once each. False when the text is
// not of that shape or not valid there; the rows passed so far are then void.
bool JsonTableReader::Impl::ReadCommon(std::string_view text, const ColumnsFn& onColumns, const RowFn& onRow) {
    if (paddedSize < text.size() + simdjson::SIMDJSON_PADDING) {
        paddedSize = text.size() + simdjson::SIMDJSON_PADDING;
        padded = std::make_unique<char[]>(paddedSize);  // zeroed: the padding stays blank
    }
    std::memcpy(padded.get(), text.data(), text.size());
    std::memset(padded.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);

    ondemand::document document;
    ondemand::object root;
    if (walker.iterate(padded.get(), text.size(), paddedSize).get(document) || document.get_object().get(root))
        return false;
    int part = 0;
    for (auto rootField : root) {
        ondemand::field list;
        if (std::move(rootField).get(list)) return false;
        if (part == 0) {
            ondemand::array columnList;
            if (!list.key().unsafe_is_equal("listColumnInfo") || list.value().get_array().get(columnList)) return false;
            for (auto c : columnList) {
                ondemand::object column;
                if (c.get_object().get(column)) return false;
                Column out;
                int key = 0;
                for (auto f : column) {
                    ondemand::field field;
                    if (std::move(f).get(field)) return false;
                    const char* data = nullptr;
                    size_t size = 0;
                    if (key == 0 && field.key().unsafe_is_equal("name") && TextOf(field.value(), data, size)) {
                        out.name = std::string_view(data, size);
                    } else if (key == 1 && field.key().unsafe_is_equal("dataType") && TextOf(field.value(), data, size)) {
                        out.dataType = std::string_view(data, size);
                    } else {
                        return false;
                    }
                    ++key;
                }
                if (key != 2) return false;
                columns.push_back(out);
            }
        } else if (part == 1) {
            ondemand::array rowList;
            if (!list.key().unsafe_is_equal("listFieldInfo") || list.value().get_array().get(rowList)) return false;
            bool first = true;
            for (auto r : rowList) {
                ondemand::value rowValue;
                ondemand::object row;
                const char* rowStart = nullptr;
                if (std::move(r).get(rowValue) || rowValue.current_location().get(rowStart) || rowValue.get_object().get(row))
                    return false;
                int64_t id = 0;
                size_t count = 0;
                int key = 0;
                for (auto f : row) {
                    ondemand::field field;
                    if (std::move(f).get(field)) return false;
                    if (key == 0 && field.key().unsafe_is_equal("ID")) {
                        if (!IdOf(field.value(), id)) return false;
                    } else if (key == 1 && field.key().unsafe_is_equal("listData")) {
                        ondemand::array cellList;
                        if (field.value().get_array().get(cellList)) return false;
                        for (auto cell : cellList) {
                            ondemand::value cellValue;
                            const char* data = nullptr;
                            size_t size = 0;
                            if (std::move(cell).get(cellValue) || !TextOf(cellValue, data, size)) return false;
                            if (count < cells.size())
                                cells[count] = std::string_view(data, size);
                            else
                                cells.emplace_back(data, size);
                            ++count;
                        }
                    } else {
                        return false;
                    }
                    ++key;
                }
                if (key != 2) return false;
                if (first) {
                    // The rows are about as long as the first: room for the
                    // rest of the text in rows of its length, and a quarter more.
                    const char* rowEnd = nullptr;
                    if (rowValue.current_location().get(rowEnd)) rowEnd = padded.get() + text.size();
                    const size_t rowBytes = static_cast<size_t>(rowEnd - rowStart) + 1;
                    const size_t left = static_cast<size_t>(padded.get() + text.size() - rowStart);
                    onColumns(columns, std::min<size_t>(left / rowBytes * 5 / 4 + 1, text.size() / 22));
                    first = false;
                }
                onRow(static_cast<int>(id), std::span<const std::string_view>(cells).first(count));
            }
            if (first) onColumns(columns, 0);
        } else {
            return false;
        }
        ++part;
    }
    if (part != 2) return false;
    // Nothing may follow the document.
    const char* after = nullptr;
    return document.current_location().get(after) == simdjson::OUT_OF_BOUNDS;
}

bool JsonTableReader::Read(std::string_view text, const ColumnsFn& onColumns, const RowFn& onRow, std::string* error) {
    impl->columns.clear();
    if (impl->ReadCommon(text, onColumns, onRow)) return true;
    impl->columns.clear();
    return impl->ReadWhole(text, onColumns, onRow, error);
}

bool JsonTableReader::Impl::ReadWhole(std::string_view text, const ColumnsFn& onColumns, const RowFn& onRow,
                                      std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };

    simdjson::dom::element root;
    if (auto err = parser.parse(text.data(), text.size(), true).get(root))
        return fail(std::string("not valid JSON (") + simdjson::error_message(err) + ")");
    if (root.is_null()) return fail("the document is null");
    simdjson::dom::object document;
    if (root.get_object().get(document)) return fail("the document is not an object");
    simdjson::dom::array columnList, rowList;
    if (document["listColumnInfo"].get_array().get(columnList)) return fail("no \"listColumnInfo\" list");
    if (document["listFieldInfo"].get_array().get(rowList)) return fail("no \"listFieldInfo\" list");

    size_t index = 0;
    for (simdjson::dom::element c : columnList) {
        simdjson::dom::object column;
        Column out;
        if (c.get_object().get(column)) return fail(At("column", index) + "not an object");
        if (column["name"].get_string().get(out.name)) return fail(At("column", index) + "no text \"name\"");
        if (column["dataType"].get_string().get(out.dataType))
            return fail(At("column", index) + "no text \"dataType\"");
        columns.push_back(out);
        ++index;
    }
    // A list's length comes from the parsed document, saturating for very long
    // lists; no row object is shorter than {"ID":0,"listData":[]}.
    onColumns(columns, std::min<size_t>(rowList.size(), text.size() / 22));

    index = 0;
    for (simdjson::dom::element r : rowList) {
        simdjson::dom::object row;
        if (r.get_object().get(row)) return fail(At("row", index) + "not an object");
        // One pass over the row's keys; the first of a repeated key counts.
        simdjson::dom::element idValue, listValue;
        bool hasId = false, hasList = false;
        for (simdjson::dom::key_value_pair field : row) {
            if (!hasId && field.key == "ID") {
                idValue = field.value;
                hasId = true;
            } else if (!hasList && field.key == "listData") {
                listValue = field.value;
                hasList = true;
            }
        }
        int64_t id = 0;
        simdjson::dom::array list;
        if (!hasId || idValue.get_int64().get(id) || id < std::numeric_limits<int>::min() ||
            id > std::numeric_limits<int>::max())
            return fail(At("row", index) + "no 32-bit integer \"ID\"");
        if (!hasList || listValue.get_array().get(list)) return fail(At("row", index) + "no \"listData\" list");
        // Fill by index up to the list's known length ("" plus a comma at the
        // least per cell), and grow only past it.
        cells.resize(std::min<size_t>(list.size(), text.size() / 3));
        size_t count = 0;
        for (simdjson::dom::element cell : list) {
            // Pointer and length fetched apart: copying the 16-byte view out of
            // its result on the stack stalls on every cell.
            const char* data = nullptr;
            size_t size = 0;
            if (cell.get_c_str().get(data) || cell.get_string_length().get(size))
                return fail(At("row", index) + "a cell that is not text");
            if (count < cells.size())
                cells[count] = std::string_view(data, size);
            else
                cells.emplace_back(data, size);
            ++count;
        }
        onRow(static_cast<int>(id), std::span<const std::string_view>(cells).first(count));
        ++index;
    }
    return true;
}

std::optional<JsonTable> JsonTableLoader::LoadJsonData(std::string_view text, std::string* error) {
    JsonTable table;
    JsonTableReader reader;
    const bool accepted = reader.Read(
        text,
        [&](std::span<const JsonTableReader::Column> columns, size_t rowCount) {
            table = JsonTable();  // the reader may start over
            table.listFieldInfo.reserve(rowCount);
            for (const auto& c : columns) table.listColumnInfo.push_back({std::string(c.name), std::string(c.dataType)});
        },
        [&](int id, std::span<const std::string_view> cells) {
            JsonTableRow& row = table.listFieldInfo.emplace_back();
            row.ID = id;
            row.listData.assign(cells.begin(), cells.end());
        },
        error);
    if (!accepted) return std::nullopt;
    return table;
}
