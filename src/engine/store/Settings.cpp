#include "engine/store/Settings.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Long enough to ride out another process's short commit, short enough that a
// file held by a stuck process is reported instead of freezing the game.
constexpr int kBusyTimeoutMs = 250;

std::string Describe(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB: return "not a database (file left untouched)";
        case SQLITE_CORRUPT: return "the database is damaged (file left untouched)";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "locked by another process";
        case SQLITE_CANTOPEN: return "cannot be opened (missing folder, a folder in its place, or no permission)";
        case SQLITE_READONLY: return "read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "permission denied";
        case SQLITE_IOERR: return "read or write error";
        case SQLITE_FULL: return "disk full";
        default: return sqlite3_errstr(code);
    }
}

bool Exec(sqlite3* db, const char* sql, int* code) {
    *code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return *code == SQLITE_OK;
}

// Leaves a statement ready for its next use when a scope ends, on every path.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The bound bytes are only read during the step that follows, while `text` is alive.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

SettingsStore*& CurrentRef() {
    static SettingsStore* current = nullptr;
    return current;
}

}  // namespace

SettingsStore::SettingsStore(sqlite3* db, std::string name) : db(db), name(std::move(name)) {}

SettingsStore::~SettingsStore() {
    // The current store must never dangle for game code.
    if (Settings::Current() == this) Settings::SetCurrent(nullptr);
    sqlite3_finalize(selectStmt);
    sqlite3_finalize(upsertStmt);
    sqlite3_finalize(deleteStmt);
    sqlite3_finalize(clearStmt);
    sqlite3_close_v2(db);
}

bool SettingsStore::Prepare(std::string* error) {
    const struct {
        const char* sql;
        sqlite3_stmt** stmt;
    } statements[] = {
        {"SELECT kind, text, num FROM settings WHERE key = ?1", &selectStmt},
        {"INSERT OR REPLACE INTO settings (key, kind, text, num) VALUES (?1, ?2, ?3, ?4)", &upsertStmt},
        {"DELETE FROM settings WHERE key = ?1", &deleteStmt},
        {"DELETE FROM settings", &clearStmt},
    };
    for (const auto& s : statements) {
        int code = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (code != SQLITE_OK) {
            // Usually a table of the same name with other columns, made by something else.
            *error = "the settings table has an unexpected layout (" + std::string(sqlite3_errmsg(db)) + ")";
            return false;
        }
    }
    return true;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SettingsStore> {
        std::string line = "settings file \"" + path + "\": " + why;
        if (error)
            *error = line;
        else
            Log::Error(line);
        return nullptr;
    };
    // An empty name would give a temporary database that silently loses everything.
    if (path.empty()) return fail("no path given");

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        std::string why = Describe(code);
        sqlite3_close_v2(raw);
        return fail(why);
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore(raw, path));
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // A read first: a file that is not a database (or is locked) is refused
    // here, before anything could write to it.
    if (!Exec(raw, "SELECT count(*) FROM sqlite_master", &code)) return fail(Describe(code));

    // The write-ahead journal with full syncs: a committed batch survives a crash or power cut.
    sqlite3_stmt* mode = nullptr;
    code = sqlite3_prepare_v2(raw, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(mode);
    std::string journal;
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(mode, 0);
        journal = text ? reinterpret_cast<const char*>(text) : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(mode);
    if (code != SQLITE_OK) return fail(Describe(code));
    if (journal != "wal")
        // Some file systems lack the shared memory it needs; the rollback journal
        // with full syncs still keeps committed batches.
        Log::Warning("settings file \"" + path + "\": write-ahead journal unavailable, using \"" + journal + "\"");

    if (!Exec(raw, "PRAGMA synchronous=FULL", &code)) return fail(Describe(code));
    if (!Exec(raw,
              "CREATE TABLE IF NOT EXISTS settings ("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, num INTEGER)",
              &code))
        return fail(Describe(code));
    std::string why;
    if (!store->Prepare(&why)) return fail(why);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenMemory() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsStore> store(new SettingsStore(raw, ":memory:"));
    std::string why;
    if (code != SQLITE_OK ||
        !Exec(raw,
              "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, num INTEGER)",
              &code)) {
        Log::Error("settings: cannot open an in-memory database: " + Describe(code));
        return nullptr;
    }
    if (!store->Prepare(&why)) {
        Log::Error("settings: cannot open an in-memory database: " + why);
        return nullptr;
    }
    return store;
}

std::string SettingsStore::DefaultPath(const std::string& dataDir) {
    std::filesystem::path folder;
    if (!dataDir.empty()) {
        folder = dataDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        // Relative values are to be ignored, as the base-directory rules say.
        folder = std::filesystem::path(xdg) / "hearthwood";
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        folder = std::filesystem::path(home) / ".local" / "share" / "hearthwood";
    } else {
        Log::Error("settings: neither XDG_DATA_HOME nor HOME is set; no settings file");
        return "";
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // On failure the path is still returned: opening it then reports the reason.
    if (ec) Log::Error("settings: cannot create folder \"" + folder.string() + "\": " + ec.message());
    return (folder / "settings.db").string();
}

SettingsStore::Value SettingsStore::Lookup(std::string_view key) const {
    if (auto it = staged.find(key); it != staged.end()) return it->second;
    if (clearStaged) return {};

    ResetOnExit reset{selectStmt};
    BindText(selectStmt, 1, key);
    int code = sqlite3_step(selectStmt);
    if (code == SQLITE_DONE) return {};
    if (code != SQLITE_ROW) {
        Log::Error("settings: cannot read \"" + std::string(key) + "\" from \"" + name + "\": " + Describe(code));
        return {};
    }
    Value v{Kind::Other, {}, 0};
    switch (sqlite3_column_int(selectStmt, 0)) {
        case static_cast<int>(Kind::Int): {
            sqlite3_int64 n = sqlite3_column_int64(selectStmt, 2);
            if (n < INT_MIN || n > INT_MAX) break;  // edited from outside; not a value we wrote
            v.kind = Kind::Int;
            v.num = static_cast<int>(n);
            break;
        }
        case static_cast<int>(Kind::String): {
            const unsigned char* text = sqlite3_column_text(selectStmt, 1);
            v.kind = Kind::String;
            if (text) v.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(selectStmt, 1));
            break;
        }
        default: break;  // an unknown kind still holds the key
    }
    return v;
}

bool SettingsStore::HasKey(std::string_view key) const { return Lookup(key).kind != Kind::Deleted; }

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    Value v = Lookup(key);
    return v.kind == Kind::String ? std::move(v.text) : std::string(fallback);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    Value v = Lookup(key);
    return v.kind == Kind::Int ? v.num : fallback;
}

void SettingsStore::Stage(std::string_view key, Value value) {
    if (auto it = staged.find(key); it != staged.end())
        it->second = std::move(value);
    else
        staged.emplace(std::string(key), std::move(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Stage(key, {Kind::String, std::string(value), 0});
}

void SettingsStore::SetInt(std::string_view key, int value) { Stage(key, {Kind::Int, {}, value}); }

void SettingsStore::DeleteKey(std::string_view key) { Stage(key, {Kind::Deleted, {}, 0}); }

void SettingsStore::DeleteAll() {
    staged.clear();
    clearStaged = true;
}

bool SettingsStore::HasPendingWrites() const { return clearStaged || !staged.empty(); }

bool SettingsStore::Save() {
    if (!HasPendingWrites()) return true;

    auto fail = [&](const std::string& why) {
        // A failed statement or commit leaves the transaction open; undo all of it.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("settings: cannot save " + std::to_string(staged.size()) + " value(s) to \"" + name + "\": " + why);
        return false;
    };
    auto step = [&](sqlite3_stmt* stmt) {
        ResetOnExit reset{stmt};
        return sqlite3_step(stmt);
    };

    int code;
    // IMMEDIATE takes the write lock up front, so a busy file fails before any write.
    if (!Exec(db, "BEGIN IMMEDIATE", &code)) return fail(Describe(code));
    if (clearStaged && (code = step(clearStmt)) != SQLITE_DONE) return fail(Describe(code));

    bool injectFailure = std::exchange(failNextSave, false);
    for (const auto& [key, value] : staged) {
        if (value.kind == Kind::Deleted) {
            BindText(deleteStmt, 1, key);
            code = step(deleteStmt);
        } else {
            BindText(upsertStmt, 1, key);
            sqlite3_bind_int(upsertStmt, 2, static_cast<int>(value.kind));
            if (value.kind == Kind::String) {
                BindText(upsertStmt, 3, value.text);
                sqlite3_bind_null(upsertStmt, 4);
            } else {
                sqlite3_bind_null(upsertStmt, 3);
                sqlite3_bind_int(upsertStmt, 4, value.num);
            }
            code = step(upsertStmt);
        }
        if (code != SQLITE_DONE) return fail(Describe(code));
        if (injectFailure) return fail("failure injected for a test");
    }
    if (injectFailure) return fail("failure injected for a test");  // a batch of DeleteAll alone

    if (!Exec(db, "COMMIT", &code)) return fail(Describe(code));
    staged.clear();
    clearStaged = false;
    return true;
}

SettingsStore* Settings::Current() { return CurrentRef(); }

void Settings::SetCurrent(SettingsStore* store) { CurrentRef() = store; }

}  // namespace engine
