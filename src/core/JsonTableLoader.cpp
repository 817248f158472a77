#include "core/JsonTableLoader.h"

#include <algorithm>
#include <limits>

#include <simdjson.h>

struct JsonTableReader::Impl {
    simdjson::dom::parser parser;
    std::vector<Column> columns;
    std::vector<std::string_view> cells;  // one row's, reused
};

JsonTableReader::JsonTableReader() : impl(std::make_unique<Impl>()) {}
JsonTableReader::~JsonTableReader() = default;

namespace {

std::string At(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index) + ": "; }

}  // namespace

bool JsonTableReader::Read(std::string_view text, const ColumnsFn& onColumns, const RowFn& onRow, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    impl->columns.clear();

    simdjson::dom::element root;
    if (auto err = impl->parser.parse(text.data(), text.size(), true).get(root))
        return fail(std::string("not valid JSON (") + simdjson::error_message(err) + ")");
    if (root.is_null()) return fail("the document is null");
    simdjson::dom::object document;
    if (root.get_object().get(document)) return fail("the document is not an object");
    simdjson::dom::array columns, rows;
    if (document["listColumnInfo"].get_array().get(columns)) return fail("no \"listColumnInfo\" list");
    if (document["listFieldInfo"].get_array().get(rows)) return fail("no \"listFieldInfo\" list");

    size_t index = 0;
    for (simdjson::dom::element c : columns) {
        simdjson::dom::object column;
        Column out;
        if (c.get_object().get(column)) return fail(At("column", index) + "not an object");
        if (column["name"].get_string().get(out.name)) return fail(At("column", index) + "no text \"name\"");
        if (column["dataType"].get_string().get(out.dataType))
            return fail(At("column", index) + "no text \"dataType\"");
        impl->columns.push_back(out);
        ++index;
    }
    // A list's length comes from the parsed document, saturating for very long
    // lists; no row object is shorter than {"ID":0,"listData":[]}.
    onColumns(impl->columns, std::min<size_t>(rows.size(), text.size() / 22));

    index = 0;
    std::vector<std::string_view>& cells = impl->cells;
    for (simdjson::dom::element r : rows) {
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
