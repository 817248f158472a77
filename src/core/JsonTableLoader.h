#pragma once
// The data-table document: one JSON object with the columns ("listColumnInfo":
// "name" and "dataType") and the rows ("listFieldInfo": "ID" and the cells
// "listData", cell i belonging to column i), both in order.
#include <cstdint>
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

// A document read in place: every text is a view into the reader's buffers,
// valid until the reader's next Read or its destruction.
struct JsonTableView {
    struct Column {
        std::string_view name;
        std::string_view dataType;
    };
    struct Row {
        int id;
        uint32_t firstCell;  // index into `cells`
        uint32_t cellCount;
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<std::string_view> cells;  // every row's cells, one after the other

    std::span<const std::string_view> CellsOf(const Row& row) const {
        return std::span<const std::string_view>(cells).subspan(row.firstCell, row.cellCount);
    }
};

// Reads table documents, keeping its buffers between documents.
// A document is accepted only whole: valid JSON, an object holding the two
// lists, every column with a text "name" and "dataType", every row with an
// integer "ID" and a list of text cells. Other keys are ignored.
class JsonTableReader {
public:
    JsonTableReader();
    ~JsonTableReader();
    JsonTableReader(const JsonTableReader&) = delete;
    JsonTableReader& operator=(const JsonTableReader&) = delete;

    // The document, or null when it is not accepted (JSON null included);
    // `error`, when given, then says why in a few words.
    const JsonTableView* Read(std::string_view text, std::string* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

class JsonTableLoader {
public:
    // The document as owned records; nullopt when the reader does not accept it.
    static std::optional<JsonTable> LoadJsonData(std::string_view text, std::string* error = nullptr);
};
