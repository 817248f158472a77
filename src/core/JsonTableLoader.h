#pragma once
// The data-table document: one JSON object with the columns ("listColumnInfo":
// "name" and "dataType") and the rows ("listFieldInfo": "ID" and the cells
// "listData", cell i belonging to column i), both in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct JsonTableColumn {
    std::string name;       // name of the record field it fills
    std::string dataType;   // type text of its cells (TableValueConverter)
};

struct JsonTableRow {
    int ID = 0;                         // the row's key in its table
    std::vector<std::string> listData;  // the cells
};

struct JsonTable {
    std::vector<JsonTableColumn> listColumnInfo;
    std::vector<JsonTableRow> listFieldInfo;
};

// Reads table documents, keeping its buffers between documents. A document is
// accepted only whole: valid JSON, an object holding the two lists, every
// column with a text "name" and "dataType", every row with a 32-bit integer
// "ID" and a list of text cells. Other keys are ignored.
class JsonTableReader {
public:
    struct Column {
        std::string_view name;
        std::string_view dataType;
    };
    // A run of consecutive rows, in document order: row r has the id ids[r]
    // and the cells Cells(r). Rows come in runs so that a caller fills them in
    // one loop of its own rather than in a call per row.
    struct Rows {
        std::span<const int> ids;
        std::span<const uint32_t> ends;  // row r's cells end at cells[ends[r]]
        std::span<const std::string_view> cells;

        size_t size() const { return ids.size(); }
        std::span<const std::string_view> Cells(size_t r) const {
            const uint32_t begin = r ? ends[r - 1] : 0;
            return cells.subspan(begin, ends[r] - begin);
        }
    };
    // Texts passed to the callbacks are valid only during the call.
    using ColumnsFn = std::function<void(std::span<const Column> columns, size_t rowCount)>;
    using RowsFn = std::function<void(const Rows& rows)>;

    JsonTableReader();
    ~JsonTableReader();
    JsonTableReader(const JsonTableReader&) = delete;
    JsonTableReader& operator=(const JsonTableReader&) = delete;

    // Streams the document: the columns, then the rows in order. False when
    // it is not accepted (JSON null included), and then `error`, when given,
    // says why; rows may already have been passed, so a caller keeps them
    // aside until the end. `onColumns` may come a second time, when the
    // reader starts the document over: the rows passed before it are void.
    bool Read(std::string_view text, const ColumnsFn& onColumns, const RowsFn& onRows, std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

class JsonTableLoader {
public:
    // The document as owned records; nullopt when the reader does not accept it.
    static std::optional<JsonTable> LoadJsonData(std::string_view text, std::string* error = nullptr);
};
