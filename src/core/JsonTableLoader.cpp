#include "core/JsonTableLoader.h"

#include <limits>

#include <simdjson.h>

struct JsonTableReader::Impl {
    simdjson::dom::parser parser;
    JsonTableView view;
};

JsonTableReader::JsonTableReader() : impl(std::make_unique<Impl>()) {}
JsonTableReader::~JsonTableReader() = default;

namespace {

std::string At(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index) + ": "; }

}  // namespace

const JsonTableView* JsonTableReader::Read(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> const JsonTableView* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    JsonTableView& view = impl->view;
    view.columns.clear();
    view.rows.clear();
    view.cells.clear();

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
        JsonTableView::Column out;
        if (c.get_object().get(column)) return fail(At("column", index) + "not an object");
        if (column["name"].get_string().get(out.name)) return fail(At("column", index) + "no text \"name\"");
        if (column["dataType"].get_string().get(out.dataType))
            return fail(At("column", index) + "no text \"dataType\"");
        view.columns.push_back(out);
        ++index;
    }

    view.rows.reserve(rows.size());
    index = 0;
    for (simdjson::dom::element r : rows) {
        simdjson::dom::object row;
        int64_t id = 0;
        simdjson::dom::array cells;
        if (r.get_object().get(row)) return fail(At("row", index) + "not an object");
        if (row["ID"].get_int64().get(id) || id < std::numeric_limits<int>::min() ||
            id > std::numeric_limits<int>::max())
            return fail(At("row", index) + "no 32-bit integer \"ID\"");
        if (row["listData"].get_array().get(cells)) return fail(At("row", index) + "no \"listData\" list");
        JsonTableView::Row out{static_cast<int>(id), static_cast<uint32_t>(view.cells.size()), 0};
        for (simdjson::dom::element cell : cells) {
            std::string_view value;
            if (cell.get_string().get(value)) return fail(At("row", index) + "a cell that is not text");
            view.cells.push_back(value);
            ++out.cellCount;
        }
        view.rows.push_back(out);
        ++index;
    }
    return &view;
}

std::optional<JsonTable> JsonTableLoader::LoadJsonData(std::string_view text, std::string* error) {
    JsonTableReader reader;
    const JsonTableView* view = reader.Read(text, error);
    if (!view) return std::nullopt;
    JsonTable table;
    table.listColumnInfo.reserve(view->columns.size());
    for (const auto& c : view->columns) table.listColumnInfo.push_back({std::string(c.name), std::string(c.dataType)});
    table.listFieldInfo.reserve(view->rows.size());
    for (const auto& r : view->rows) {
        JsonTableRow row;
        row.ID = r.id;
        for (std::string_view cell : view->CellsOf(r)) row.listData.emplace_back(cell);
        table.listFieldInfo.push_back(std::move(row));
    }
    return table;
}
