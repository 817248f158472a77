#pragma once
// Helpers for the table tests: a table document written from columns and rows,
// a stand-in for the save's answers, and a scope that installs both statics.
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TableData.h"
#include "core/TableGameState.h"
#include "engine/store/Content.h"
#include "engine/store/Text.h"

namespace tabletest {

inline std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

struct Column {
    std::string name, dataType;
};
struct Row {
    long long id;
    std::vector<std::string> cells;
};

// A table document in the game's column-and-row form.
inline std::string Document(const std::vector<Column>& columns, const std::vector<Row>& rows) {
    std::string out = "{\"listColumnInfo\":[";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ',';
        out += "{\"name\":" + Quote(columns[i].name) + ",\"dataType\":" + Quote(columns[i].dataType) + "}";
    }
    out += "],\"listFieldInfo\":[";
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r) out += ',';
        out += "{\"ID\":" + std::to_string(rows[r].id) + ",\"listData\":[";
        for (size_t c = 0; c < rows[r].cells.size(); ++c) {
            if (c) out += ',';
            out += Quote(rows[r].cells[c]);
        }
        out += "]}";
    }
    return out + "]}";
}

// The save's answers, set field by field.
struct FakeGameState : TableGameState {
    int forestLevel = 1;
    std::set<int> cleared, playing;
    std::set<std::string, std::less<>> flags;
    std::string language = "KR";

    int GetForestLevel() const override { return forestLevel; }
    bool IsClearQuest(int id) const override { return cleared.contains(id); }
    bool IsClearQuest(std::string_view list) const override {
        for (const std::string& piece : engine::Split(list, ";")) {
            bool ok = false;
            int id = engine::ParseInt(piece, &ok);
            if (ok && !cleared.contains(id)) return false;
        }
        return true;
    }
    bool IsPlayingQuest(int id) const override { return playing.contains(id); }
    bool IsPlayingOrClearQuest(int id) const override { return IsPlayingQuest(id) || IsClearQuest(id); }
    bool IsClearSpecialEvent(std::string_view name) const override { return flags.contains(name); }
    std::string GetCurrentLanguage() const override { return language; }
};

// Installs a table set and the save's answers for one test, and removes both.
struct TableScope {
    TableData tables;
    FakeGameState state;
    TableScope() {
        TableData::instance = &tables;
        TableData::gameState = &state;
    }
    ~TableScope() {
        TableData::instance = nullptr;
        TableData::gameState = nullptr;
    }
};

// Points the content folder elsewhere for one test.
struct ContentRootScope {
    std::string previous = engine::Content::Root();
    explicit ContentRootScope(std::string root) { engine::Content::SetRoot(std::move(root)); }
    ~ContentRootScope() { engine::Content::SetRoot(previous); }
};

}  // namespace tabletest
