#pragma once
// Stored settings: player settings and save records as string and integer values
// by key, in one SQLite file. Writes are staged and land together in one
// transaction on Save, so a batch is stored whole or not at all.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Player settings and save records: string and integer values by key.
// Keys and values are any NUL-free UTF-8 text. Each value keeps its kind: an
// integer read of a string value (or a string read of an integer) gives the
// fallback. Main thread only.
class SettingsStore {
public:
    // Opens (creating when missing) the file; on failure returns nullptr and sets
    // *error to one clear line (unreadable, not a database, locked by another
    // process, a settings table of another layout, ...). Never writes to a file
    // it refuses. A database whose pages are damaged is copied aside first
    // (see DamagedCopyPath) and a new, empty file takes its place. With a null
    // `error` the line goes to the log instead.
    static std::unique_ptr<SettingsStore> OpenFile(const std::string& path, std::string* error);
    // A private in-memory database, gone when the store closes; for tests.
    static std::unique_ptr<SettingsStore> OpenMemory();
    // Default file: $XDG_DATA_HOME/hearthwood/settings.db, else
    // $HOME/.local/share/hearthwood/settings.db, or DIR/settings.db when a data
    // dir is given (the --data-dir option). Creates the folder. "" (logged) when
    // neither variable is set.
    static std::string DefaultPath(const std::string& dataDir = "");

    // Closes the file; staged writes that were not saved are dropped.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads see the staged batch first, then the stored values.
    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The string under the key; nullopt when the key is missing or holds
    // anything else (an integer, a NULL, a blob, a kind we do not know).
    std::optional<std::string> FindString(std::string_view key) const;
    // A string value stored under the key reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;

    // Staged until Save; reads see them at once. A later write to the same key
    // replaces the earlier one, whatever its kind.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Copies the value under `from` (staged, else stored) to `to` exactly as it
    // is, whatever its kind, and writes the copy at once in its own transaction;
    // the staged batch is left as it is. False (logged) when there is nothing to
    // copy or the write fails.
    bool CopyValue(std::string_view from, std::string_view to);

    // Commits every staged write in one transaction (true when nothing is staged).
    // A staged value equal to the stored one is dropped unwritten, so a save
    // after no change commits nothing. On failure logs one line, returns false,
    // and the stored values stay exactly as before the batch; the staged values
    // are kept so a later Save can retry.
    bool Save();
    bool HasPendingWrites() const;
    // Saves that failed since the store was opened.
    int FailedSaves() const { return failedSaves; }
    // Where OpenFile put the damaged file it replaced ("" when it found none).
    const std::string& DamagedCopyPath() const { return damagedCopy; }

    // Test hook: makes the next commit fail inside the transaction (after some
    // writes), to prove atomicity. Spent by the next Save that has writes.
    void FailNextSaveForTest() { failNextSave = true; }

private:
    // Int and String are the codes stored in the file; Other is a stored code we
    // do not know, or a known code over a value of another type (the key exists
    // but reads as the fallback); Deleted means absent.
    enum class Kind { Other = 0, Int = 1, String = 2, Deleted = 3 };
    struct Value {
        Kind kind = Kind::Deleted;
        std::string text;
        int num = 0;
    };

    SettingsStore(sqlite3* db, std::string name);
    static std::unique_ptr<SettingsStore> Open(const std::string& path, std::string* error, bool replacingDamaged);
    bool Prepare(std::string* error);
    // The staged or stored value under `key`; Kind::Deleted when absent.
    Value Lookup(std::string_view key) const;
    Value LookupStored(std::string_view key) const;  // the file's value, staged writes aside
    bool WriteValue(std::string_view key, const Value& value);  // one upsert or delete
    void Stage(std::string_view key, Value value);

    sqlite3* db = nullptr;
    std::string name;                    // file path, or ":memory:", for log lines
    sqlite3_stmt* selectStmt = nullptr;  // prepared once; values are always bound, never spliced
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* clearStmt = nullptr;

    std::map<std::string, Value, std::less<>> staged;  // the batch, by key
    bool clearStaged = false;  // DeleteAll is staged: stored values are hidden and dropped on Save
    bool failNextSave = false;
    int failedSaves = 0;
    std::string damagedCopy;
};

// The process-wide current store used by game code (not owning).
namespace Settings {
SettingsStore* Current();  // nullptr when none is set
void SetCurrent(SettingsStore* store);
}  // namespace Settings

}  // namespace engine
