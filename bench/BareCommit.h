#pragma once
// The anchor of the save benchmarks: SQLite alone committing text values in
// one transaction, with the pragmas and the table the settings file uses
// (write-ahead journal, synchronous FULL, one row per key).
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// A scratch folder under /tmp, removed with the object.
struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/hw-bench-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    explicit operator bool() const { return !path.empty(); }
};

class BareCommit {
public:
    explicit BareCommit(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return;
        ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
             Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, "
                  "num INTEGER)") &&
             sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, kind, text, num) VALUES (?1, 1, ?2, NULL)", -1,
                                &upsert, nullptr) == SQLITE_OK;
    }
    ~BareCommit() {
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
    }
    BareCommit(const BareCommit&) = delete;
    BareCommit& operator=(const BareCommit&) = delete;

    explicit operator bool() const { return ok; }

    // One transaction writing every (key, text).
    bool Commit(const std::vector<std::pair<std::string, std::string>>& values) {
        if (!ok || !Exec("BEGIN IMMEDIATE")) return false;
        for (const auto& [key, text] : values) {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            int code = sqlite3_step(upsert);
            sqlite3_reset(upsert);
            if (code != SQLITE_DONE) {
                Exec("ROLLBACK");
                return false;
            }
        }
        return Exec("COMMIT");
    }

private:
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool ok = false;
};

}  // namespace bench
