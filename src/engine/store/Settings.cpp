#include "engine/store/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, num INTEGER)";

// The first column of the first row of `sql` as text, in *out.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *out = text ? reinterpret_cast<const char*>(text) : "";
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return code;
}

// A settings table made by something else (other columns, no unique key)
// would take rows that pile up instead of replacing each other: refused.
bool CheckLayout(sqlite3* db, std::string* why) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &stmt, nullptr) != SQLITE_OK) {
        *why = "the settings table cannot be read (" + std::string(sqlite3_errmsg(db)) + ")";
        return false;
    }
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    int primaryColumns = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 1);
        columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
        if (sqlite3_column_int(stmt, 5) > 0) {
            ++primaryColumns;
            if (columns.back() == "key") keyIsPrimary = true;
        }
    }
    sqlite3_finalize(stmt);
    if (columns.empty()) return true;  // no table yet: ours is made
    std::sort(columns.begin(), columns.end());
    const std::vector<std::string> ours = {"key", "kind", "num", "text"};
    if (columns != ours || !keyIsPrimary || primaryColumns != 1) {
        *why = "the settings table has an unexpected layout (not this game's: other columns or no unique key); "
               "nothing was written to it";
        return false;
    }
    return true;
}

// Copies a damaged file (and its journal) beside it as
// NAME.damaged-YYYYMMDD-HHMMSS, numbered when that name is taken.
bool CopyAside(const std::string& path, std::string* copy, std::string* why) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    std::error_code ec;
    *copy = base;
    for (int n = 2; std::filesystem::exists(*copy, ec) || std::filesystem::exists(*copy + "-wal", ec); ++n)
        *copy = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal"}) {
        const std::string from = path + suffix;
        if (*suffix && (!std::filesystem::exists(from, ec) || std::filesystem::file_size(from, ec) == 0)) continue;
        if (!std::filesystem::copy_file(from, *copy + suffix, ec)) {
            *why = ec.message();
            return false;
        }
    }
    return true;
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
    return Open(path, error, false);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, std::string* error, bool replacingDamaged) {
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
    // here, before anything could write to it. Nothing below writes until the
    // file has passed every check.
    bool damaged = false;
    if (!Exec(raw, "SELECT count(*) FROM sqlite_master", &code)) {
        if ((code & 0xff) != SQLITE_CORRUPT) return fail(Describe(code));
        damaged = true;
    }
    if (!damaged) {
        std::string verdict;
        code = QueryText(raw, "PRAGMA quick_check", &verdict);
        if ((code & 0xff) == SQLITE_CORRUPT || (code == SQLITE_OK && verdict != "ok")) damaged = true;
        else if (code != SQLITE_OK) return fail(Describe(code));
    }
    if (damaged) {
        // Read as empty, the save would be written over; the player's file is kept whole instead.
        if (replacingDamaged) return fail("the new file is damaged too");
        std::string copy, why;
        if (!CopyAside(path, &copy, &why)) return fail("the database is damaged and cannot be copied aside (" + why + ")");
        store.reset();  // closes before the file goes
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
        auto fresh = Open(path, error, true);
        if (!fresh) return nullptr;
        Log::Warning("settings file \"" + path + "\" is damaged: kept as \"" + copy + "\", a new save starts");
        fresh->damagedCopy = copy;
        return fresh;
    }

    std::string why;
    if (!CheckLayout(raw, &why)) return fail(why);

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
    // The journal file stays between runs instead of being made anew at every start.
    int persist = 1;
    sqlite3_file_control(raw, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);

    if (!Exec(raw, "PRAGMA synchronous=FULL", &code)) return fail(Describe(code));
    if (!Exec(raw, kCreateTable, &code)) return fail(Describe(code));
    if (!store->Prepare(&why)) return fail(why);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenMemory() {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsStore> store(new SettingsStore(raw, ":memory:"));
    std::string why;
    if (code != SQLITE_OK || !Exec(raw, kCreateTable, &code)) {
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
    return LookupStored(key);
}

SettingsStore::Value SettingsStore::LookupStored(std::string_view key) const {
    ResetOnExit reset{selectStmt};
    BindText(selectStmt, 1, key);
    int code = sqlite3_step(selectStmt);
    if (code == SQLITE_DONE) return {};
    if (code != SQLITE_ROW) {
        Log::Error("settings: cannot read \"" + std::string(key) + "\" from \"" + name + "\": " + Describe(code));
        return {};
    }
    // Only what this store writes reads as a value: anything else edited in
    // from outside (a NULL, a blob, a number in the text column) holds the key
    // but reads as the fallback.
    Value v{Kind::Other, {}, 0};
    switch (sqlite3_column_int(selectStmt, 0)) {
        case static_cast<int>(Kind::Int): {
            if (sqlite3_column_type(selectStmt, 2) != SQLITE_INTEGER) break;
            sqlite3_int64 n = sqlite3_column_int64(selectStmt, 2);
            if (n < INT_MIN || n > INT_MAX) break;
            v.kind = Kind::Int;
            v.num = static_cast<int>(n);
            break;
        }
        case static_cast<int>(Kind::String): {
            if (sqlite3_column_type(selectStmt, 1) != SQLITE_TEXT) break;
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

std::optional<std::string> SettingsStore::FindString(std::string_view key) const {
    Value v = Lookup(key);
    if (v.kind != Kind::String) return std::nullopt;
    return std::move(v.text);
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

bool SettingsStore::WriteValue(std::string_view key, const Value& value) {
    auto step = [&](sqlite3_stmt* stmt) {
        ResetOnExit reset{stmt};
        return sqlite3_step(stmt);
    };
    if (value.kind == Kind::Deleted) {
        BindText(deleteStmt, 1, key);
        return step(deleteStmt) == SQLITE_DONE;
    }
    BindText(upsertStmt, 1, key);
    sqlite3_bind_int(upsertStmt, 2, static_cast<int>(value.kind));
    if (value.kind == Kind::String) {
        BindText(upsertStmt, 3, value.text);
        sqlite3_bind_null(upsertStmt, 4);
    } else {
        sqlite3_bind_null(upsertStmt, 3);
        sqlite3_bind_int(upsertStmt, 4, value.num);
    }
    return step(upsertStmt) == SQLITE_DONE;
}

bool SettingsStore::CopyValue(std::string_view from, std::string_view to) {
    int code = SQLITE_OK;
    if (auto it = staged.find(from); it != staged.end() || clearStaged) {
        if (it == staged.end() || it->second.kind == Kind::Deleted) {
            Log::Error("settings: nothing under \"" + std::string(from) + "\" to copy");
            return false;
        }
        if (!WriteValue(to, it->second)) code = sqlite3_errcode(db);
    } else {
        // Row for row, so a value of a kind we do not read is kept byte for byte.
        sqlite3_stmt* stmt = nullptr;
        code = sqlite3_prepare_v2(db,
                                  "INSERT OR REPLACE INTO settings (key, kind, text, num) "
                                  "SELECT ?2, kind, text, num FROM settings WHERE key = ?1",
                                  -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            BindText(stmt, 1, from);
            BindText(stmt, 2, to);
            code = sqlite3_step(stmt);
            if (code == SQLITE_DONE) code = sqlite3_changes(db) > 0 ? SQLITE_OK : SQLITE_NOTFOUND;
        }
        sqlite3_finalize(stmt);
    }
    if (code != SQLITE_OK) {
        Log::Error("settings: cannot copy \"" + std::string(from) + "\" to \"" + std::string(to) + "\" in \"" + name +
                   "\": " + (code == SQLITE_NOTFOUND ? std::string("nothing stored") : Describe(code)));
        return false;
    }
    staged.erase(std::string(to));  // the copy is what reads now
    return true;
}

bool SettingsStore::Save() {
    if (!HasPendingWrites()) return true;

    // What the file holds already is not written again.
    if (!clearStaged) {
        std::erase_if(staged, [&](const auto& entry) {
            const Value stored = LookupStored(entry.first);
            const Value& v = entry.second;
            return stored.kind == v.kind && (v.kind == Kind::Deleted || (v.kind == Kind::Int && stored.num == v.num) ||
                                             (v.kind == Kind::String && stored.text == v.text));
        });
        if (staged.empty()) return true;
    }

    auto fail = [&](const std::string& why) {
        // A failed statement or commit leaves the transaction open; undo all of it.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        ++failedSaves;
        Log::Error("settings: cannot save " + std::to_string(staged.size()) + " value(s) to \"" + name + "\": " + why);
        return false;
    };

    int code;
    // IMMEDIATE takes the write lock up front, so a busy file fails before any write.
    if (!Exec(db, "BEGIN IMMEDIATE", &code)) return fail(Describe(code));
    if (clearStaged) {
        ResetOnExit reset{clearStmt};
        if ((code = sqlite3_step(clearStmt)) != SQLITE_DONE) return fail(Describe(code));
    }

    bool injectFailure = std::exchange(failNextSave, false);
    for (const auto& [key, value] : staged) {
        if (!WriteValue(key, value)) return fail(Describe(sqlite3_extended_errcode(db)));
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
