/*
 * Checks a key-value store of integers and strings that stages writes in a batch and commits them
 * to a SQLite file on Save. Reads look at the staged batch first and then at the file, so most
 * tests check values before the save, after it and again through a second store. A raw SQLite
 * connection plays the part of another process: it holds locks, plants odd rows and looks at what
 * was really committed. The remaining tests cover files that must be refused untouched, damaged
 * files that are copied aside, and the choice of the default path.
 */
#include "engine/store/Settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/base/Log.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string and no error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// function returns and a store opened next sees the bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A raw connection on the same file, standing for another process.
struct RawDb {
    sqlite3* db = nullptr;
    // Creates the file if it is missing, which lets a test build a database before the store meets
    // it.
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // Returns the first column of the first row as text. A failed query or one without rows gives
    // an empty string, so callers compare against a value they expect to find.
    std::string Text(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Comes after the copy into out, because SQLite owns the column text and frees it with the
        // statement. It must also precede sqlite3_close, which refuses to close a connection with
        // open statements. Finalizing the null statement of a failed prepare does nothing.
        sqlite3_finalize(stmt);
        return out;
    }
};

// Sets an environment variable (or unsets it with nullopt) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        // The old value is copied into a string, since the pointer from getenv may stop being
        // valid once the variable is changed.
        if (const char* old = std::getenv(name)) saved = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts back the earlier state, including the case where the variable did not exist at all.
    ~ScopedEnv() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Kept as a pointer and used again in the destructor, so the name must outlive the object.
    // String literals do.
    const char* name;
    std::optional<std::string> saved;
};

// A fresh folder under /tmp for each test, removed afterwards.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a literal, because mkdtemp replaces the X characters in place
        // with the name it chose.
        char tmpl[] = "/tmp/hw-settings-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/settings.db";
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed removal cannot raise an
        // exception out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Reports a failed open together with the store's own message but lets the test go on, so
    // callers assert on the result before they use it. Calling it twice gives two independent
    // stores on one file.
    std::unique_ptr<SettingsStore> Open() {
        std::string error;
        auto store = SettingsStore::OpenFile(path, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    std::string dir;
    std::string path;
};

using Stored = std::variant<int, std::string>;
// The alternative it holds is the kind the value must have in the store, so the string "42" and
// the number 42 are different values.
struct KeyValue {
    std::string key;
    Stored value;
};

// Keys and values that would break SQL built from text, plus the integer limits.
const KeyValue kAwkward[] = {
    {"volume", 7},
    {"lowest", INT_MIN},
    {"highest", INT_MAX},
    {"zero", 0},
    {"name", std::string("Mara")},
    {"blank", std::string("")},
    {"number-like", std::string("42")},
    {"", std::string("empty key")},
    {"이름 名前 ñ", std::string("안녕하세요 — 日本語 ¿qué?")},
    {"it's \"quoted\"", std::string("say 'hi'; \"bye\"")},
    {"x'); DROP TABLE settings; --", std::string("' OR '1'='1")},
    {"%_*?[]\\", std::string("{\"json\": [1, 2], \"path\": \"a\\\\b\"}\n\ttab")},
};

// Picks the setter from the kind of the value. Nothing reaches the file until the caller saves.
void Stage(SettingsStore& store, const KeyValue& kv) {
    if (const int* n = std::get_if<int>(&kv.value))
        store.SetInt(kv.key, *n);
    else
        store.SetString(kv.key, std::get<std::string>(kv.value));
}

// Checks the value and that it kept its kind: the other kind's read gives the fallback.
void ExpectStored(const SettingsStore& store, const KeyValue& kv) {
    SCOPED_TRACE("key \"" + kv.key + "\"");
    EXPECT_TRUE(store.HasKey(kv.key));
    if (const int* n = std::get_if<int>(&kv.value)) {
        EXPECT_EQ(store.GetInt(kv.key, -99), *n);
        EXPECT_EQ(store.GetString(kv.key, "fallback"), "fallback");
    } else {
        EXPECT_EQ(store.GetString(kv.key, "fallback"), std::get<std::string>(kv.value));
        // No conversion between kinds: "number-like" holds the text "42", and reading it as an
        // integer must give -99, not 42.
        EXPECT_EQ(store.GetInt(kv.key, -99), -99);
    }
}

}  // namespace

// Passes the same table through the three places a read can be answered from: the staged batch,
// the file behind the open store, and the file after a reopen. INT_MIN and INT_MAX would show any
// narrowing on the way.
TEST_F(SettingsFile, ValuesRoundTripWithTheirKind) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        for (const KeyValue& kv : kAwkward) Stage(*store, kv);
        for (const KeyValue& kv : kAwkward) ExpectStored(*store, kv);  // from the batch
        ASSERT_TRUE(store->Save());
        for (const KeyValue& kv : kAwkward) ExpectStored(*store, kv);  // from the file
    }
    auto reopened = Open();
    ASSERT_TRUE(reopened);
    for (const KeyValue& kv : kAwkward) ExpectStored(*reopened, kv);

    // A key changes kind when written with the other kind.
    reopened->SetString("volume", "loud");
    reopened->SetInt("name", 3);
    ASSERT_TRUE(reopened->Save());
    // Closes the store first, so that the next reads come from the file and not from anything this
    // store still holds.
    reopened.reset();
    auto again = Open();
    ASSERT_TRUE(again);
    ExpectStored(*again, {"volume", std::string("loud")});
    ExpectStored(*again, {"name", 3});
}

TEST_F(SettingsFile, FileUsesTheWriteAheadJournal) {
    auto store = Open();
    ASSERT_TRUE(store);
    RawDb other(path);
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");  // kept in the file itself
}

// Uses an in-memory store to check how staged writes cover stored values. After the first save
// gold is 1; staging 2 makes reads give 2 at once, and the save must not change what is read.
TEST(SettingsMemory, StagedWritesAreReadBeforeSave) {
    auto store = SettingsStore::OpenMemory();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasPendingWrites());
    store->SetInt("gold", 1);
    store->SetString("name", "old");
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingWrites());

    store->SetInt("gold", 2);
    // A staged delete has to be remembered as such. If the key were merely left out of the batch,
    // the read would fall through to the stored "old".
    store->DeleteKey("name");
    store->SetString("title", "new");
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("gold"), 2);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_EQ(store->GetString("name", "none"), "none");
    EXPECT_EQ(store->GetString("title"), "new");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("gold"), 2);
    EXPECT_FALSE(store->HasKey("name"));

    // A staged DeleteAll hides every stored and earlier staged value; writes after it still count.
    store->SetInt("staged-before", 1);
    // Order matters here: it covers "staged-before" from the same batch as well as "gold" and
    // "title" from the earlier save, but not "fresh", which is written after it.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("staged-before"));
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_FALSE(store->HasKey("gold"));
    EXPECT_FALSE(store->HasKey("title"));
    store->SetInt("fresh", 5);
    EXPECT_EQ(store->GetInt("fresh"), 5);
    ASSERT_TRUE(store->Save());
    // The same answers are checked again after the save, so the commit must apply the wipe before
    // "fresh" and must not bring "staged-before" back.
    EXPECT_FALSE(store->HasKey("gold"));
    EXPECT_FALSE(store->HasKey("title"));
    EXPECT_FALSE(store->HasKey("staged-before"));
    EXPECT_EQ(store->GetInt("fresh"), 5);
}

TEST(SettingsMemory, DeleteKeyAndHasKey) {
    auto store = SettingsStore::OpenMemory();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", 12), 12);
    store->DeleteKey("missing");  // deleting nothing is harmless
    EXPECT_TRUE(store->Save());

    store->SetString("empty", "");
    EXPECT_TRUE(store->HasKey("empty"));  // an empty value is still a value
    store->SetInt("level", 4);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->HasKey("level"));

    store->DeleteKey("level");
    // Hidden as soon as the delete is staged, and still missing after the save has removed the
    // row.
    EXPECT_FALSE(store->HasKey("level"));
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_TRUE(store->HasKey("empty"));  // only the named key goes

    store->SetInt("level", 9);  // a deleted key can be written again
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("level"), 9);
}

TEST_F(SettingsFile, FailedBatchKeepsEveryOldValue) {
    struct Case {
        const char* name;
        // Builds the batch that will fail, on top of a file that already holds gold 10, name "old"
        // and gone 3.
        std::function<void(SettingsStore&)> stage;
    };
    const Case cases[] = {
        {"changes, a delete and a new key",
         [](SettingsStore& s) {
             s.SetInt("gold", 20);
             s.SetString("name", "new");
             s.DeleteKey("gone");
             s.SetInt("added", 1);  // sorts first, so it is written before the failure
         }},
        {"delete all, then a new key",
         [](SettingsStore& s) {
             s.DeleteAll();
             s.SetInt("added", 1);
         }},
        {"delete all alone", [](SettingsStore& s) { s.DeleteAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file. The side files have to go as well, because the store
        // leaves its journal behind on closing and an old one must not sit beside a new database.
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("gold", 10);
        store->SetString("name", "old");
        store->SetInt("gone", 3);
        ASSERT_TRUE(store->Save());

        c.stage(*store);
        // Affects one save only, which is why the plain Save further down can serve as the retry.
        store->FailNextSaveForTest();
        {
            engine::LogCapture log;
            EXPECT_FALSE(store->Save());
            // One failure gives one line, not one for each key in the batch.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("cannot save"));
        }
        EXPECT_TRUE(store->HasPendingWrites());  // kept for a retry
        // Holds for all three cases, since "gone" is removed either by its own delete or by the
        // delete of everything.
        EXPECT_FALSE(store->HasKey("gone"));     // reads still see the batch

        // A second store has no batch of its own, so it shows what the file holds. The old values
        // there prove that the half-written batch was rolled back, including "added", which had
        // been written or staged before the failure.
        auto other = Open();
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetInt("gold"), 10);
        EXPECT_EQ(other->GetString("name"), "old");
        EXPECT_EQ(other->GetInt("gone"), 3);
        EXPECT_FALSE(other->HasKey("added"));

        // The retry lands the whole batch, and the other store sees it.
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingWrites());
        // The other store was not reopened. With nothing staged it reads the file anew and so
        // finds the commit.
        EXPECT_FALSE(other->HasKey("gone"));
    }
}

// A lock held elsewhere must cost nothing but time: the save fails, the batch stays, and the same
// batch goes through once the lock is gone.
TEST_F(SettingsFile, BusyFileFailsSaveAndKeepsTheBatch) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("gold", 1);
    ASSERT_TRUE(store->Save());

    RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
    store->SetInt("gold", 2);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store->Save());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("locked by another process"));
    }
    // The file still has 1 at this point, so the 2 can come only from the kept batch.
    EXPECT_EQ(store->GetInt("gold"), 2);
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);

    ASSERT_TRUE(store->Save());
    // Read through the raw connection, so the answer comes from the file and not from the store's
    // batch.
    EXPECT_EQ(std::stoi(other.Text("SELECT num FROM settings WHERE key = 'gold'")), 2);
}

TEST_F(SettingsFile, CommittedValuesReachAnotherProcess) {
    // Forks before the parent has opened any store, because an SQLite connection must not be
    // carried over a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Ends without closing the store, as a crash right after the commit would.
        std::string error;
        auto store = SettingsStore::OpenFile(path, &error);
        // The exit code tells the parent what went wrong: 2 for a failed open, 1 for a failed
        // save, 0 for success.
        if (!store) _exit(2);
        store->SetString("slot", "chapter 3");
        store->SetInt("hearts", 5);
        bool saved = store->Save();
        // Staged after the commit and never saved, so the parent must not find it.
        store->SetInt("unsaved", 1);
        // Gives up ownership without running the store's destructor. The _exit that follows also
        // skips exit handlers, so the child does not run the test framework's shutdown a second
        // time.
        store.release();
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal ended the child. The exit code has a meaning only after this check.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("slot"), "chapter 3");
    EXPECT_EQ(store->GetInt("hearts"), 5);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

// Closing drops the batch and does not save it. The batch ends with a delete of everything
// followed by one new key, so a save on close would show at once: gold would be gone and "other"
// would be there.
TEST_F(SettingsFile, UnsavedWritesAreLostOnClose) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("gold", 1);
        ASSERT_TRUE(store->Save());
        store->SetInt("gold", 2);
        store->SetString("extra", "x");
        store->DeleteAll();
        store->SetInt("other", 1);
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("gold"), 1);
    EXPECT_FALSE(store->HasKey("extra"));
    EXPECT_FALSE(store->HasKey("other"));
    EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(SettingsFile, RefusesFileThatIsNotADatabase) {
    std::string noise(4096, '\0');
    // Noise that is the same on every run, so a failure can be repeated. Index 0 gives 13 and
    // index 1 gives (7919 + 13) % 251 = 151.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The length of 16 in the last case takes in the literal's closing zero byte, which completes
    // the magic string at the start of an SQLite file. The right magic alone must not be enough to
    // be accepted.
    const Case cases[] = {
        {"text", "gold=10\nname=Mara\n", "not a database"},
        {"noise", noise, "not a database"},
        {"database header, then noise", std::string("SQLite format 3", 16) + noise, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        std::string error;
        EXPECT_EQ(SettingsStore::OpenFile(path, &error), nullptr);
        // The message has to name the file and, as checked below, stay on a single line.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // A refused file belongs to something else, so it must keep every byte, and the attempt
        // must leave no journal beside it.
        EXPECT_EQ(ReadBytes(path), c.bytes);
        EXPECT_FALSE(fs::exists(path + "-wal"));
        EXPECT_FALSE(fs::exists(path + "-journal"));
    }
}

// A valid database whose settings table has other columns must be refused, not altered or
// replaced. The first raw connection closes before the store tries the file, so the refusal comes
// from the layout and not from a lock.
TEST_F(SettingsFile, RefusesDatabaseWithAnotherSettingsTable) {
    {
        RawDb other(path);
        ASSERT_EQ(other.Exec("CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', 'b')"),
                  SQLITE_OK);
    }
    std::string error;
    EXPECT_EQ(SettingsStore::OpenFile(path, &error), nullptr);
    EXPECT_NE(error.find("unexpected layout"), std::string::npos) << error;
    RawDb other(path);
    // The foreign row is still readable after the refused open.
    EXPECT_EQ(other.Text("SELECT data FROM settings WHERE name = 'a'"), "b");
}

TEST_F(SettingsFile, ReportsFileLockedByAnotherProcess) {
    RawDb other(path);
    // An exclusive transaction on a file that is not in write-ahead mode keeps readers out too, so
    // the store cannot even look at the schema. The new table gives the transaction something to
    // commit.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE; CREATE TABLE scratch (x)"), SQLITE_OK);
    std::string error;
    EXPECT_EQ(SettingsStore::OpenFile(path, &error), nullptr);
    EXPECT_NE(error.find("locked by another process"), std::string::npos) << error;

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // The file now holds the unrelated table "scratch" and still opens, so extra tables are
    // accepted. What counts is the layout of the settings table.
    EXPECT_NE(Open(), nullptr);
}

TEST_F(SettingsFile, ReportsPathsThatCannotBeOpened) {
    // Gives the list a path that exists but is a directory.
    fs::create_directory(dir + "/folder.db");
    const std::string paths[] = {"", dir + "/no/such/folder/settings.db", dir + "/folder.db"};
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        std::string error;
        EXPECT_EQ(SettingsStore::OpenFile(p, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // Opening must not create missing parent folders. Only DefaultPath prepares a folder.
    EXPECT_FALSE(fs::exists(dir + "/no"));
}

// The data folder given by the caller comes first, then XDG_DATA_HOME if it is absolute, then the
// folder under HOME. Each later source is used only when the earlier ones do not apply.
TEST_F(SettingsFile, DefaultPathFollowsDataDirThenEnvironment) {
    // Both folders lie inside the test's temporary one, so what DefaultPath creates is removed in
    // the teardown and the user's real home is not touched.
    const std::string home = dir + "/home";
    const std::string xdg = dir + "/xdg";
    struct Case {
        const char* name;
        std::string dataDir;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"data dir wins", dir + "/data/a", xdg, dir + "/data/a/settings.db"},
        {"XDG_DATA_HOME", "", xdg, xdg + "/hearthwood/settings.db"},
        {"no XDG_DATA_HOME", "", std::nullopt, home + "/.local/share/hearthwood/settings.db"},
        {"relative XDG_DATA_HOME is ignored", "", std::string("relative"), home + "/.local/share/hearthwood/settings.db"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so every case sets or unsets the variable from the same
        // starting state.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        std::string got = SettingsStore::DefaultPath(c.dataDir);
        EXPECT_EQ(got, c.expected);
        // DefaultPath also creates the folder for the file, which OpenFile will not do.
        EXPECT_TRUE(fs::is_directory(fs::path(got).parent_path()));
    }
    // The ignored relative value must not have left a folder in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(SettingsFile, SaveAfterNoChangeWritesNoRow) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("gold", 10);
    store->SetString("record", "{\"hunger\":90}");
    ASSERT_TRUE(store->Save());

    // Another connection sees the data version move only when something was committed.
    RawDb other(path);
    // Both readings are taken on this one connection, because SQLite's data version can be
    // compared only with earlier values from the same connection.
    const std::string before = other.Text("PRAGMA data_version");
    // Writes what is already stored and deletes a key that never was. The save must succeed and
    // empty the batch without committing anything, so repeated saves of an unchanged game cost no
    // write.
    store->SetInt("gold", 10);
    store->SetString("record", "{\"hunger\":90}");
    store->DeleteKey("never-stored");
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(other.Text("PRAGMA data_version"), before);

    // One changed value among unchanged ones is written alone, and lands.
    store->SetInt("gold", 10);
    store->SetString("record", "{\"hunger\":80}");
    ASSERT_TRUE(store->Save());
    EXPECT_NE(other.Text("PRAGMA data_version"), before);
    EXPECT_EQ(other.Text("SELECT text FROM settings WHERE key = 'record'"), "{\"hunger\":80}");
}

// SQLite normally deletes the write-ahead journal when the last connection closes. The store has
// to keep it, and the next open has to accept the file that is left.
TEST_F(SettingsFile, JournalFileIsKeptBetweenRuns) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetInt("gold", 1);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(fs::exists(path + "-wal"));
    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("gold"), 1);
}

TEST_F(SettingsFile, DamagedFileIsCopiedAsideAndANewSaveStarts) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        // Fifty values of 300 characters make 15,000 bytes of text, enough to spread the table
        // over several pages beyond the first.
        for (int i = 0; i < 50; ++i) store->SetString("record" + std::to_string(i), std::string(300, 'a' + i % 26));
        ASSERT_TRUE(store->Save());
    }
    std::vector<std::string> copies;
    // The second round damages the save that the first round started, to see that a second copy
    // gets a name of its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Noise over the table's pages; the header page stays readable.
        std::string bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), 8192u);
        // Starts after the first 4096 bytes, so the file still passes as a database and the damage
        // shows only when the pages behind are read.
        for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
        WriteBytes(path, bytes);
        // The journal is kept after closing, and SQLite prefers pages found there. Left in place,
        // it could hide the noise just written.
        fs::remove(path + "-wal");

        // Opened before the store, since the damage is found and reported while opening.
        engine::LogCapture log;
        auto store = Open();
        ASSERT_TRUE(store);
        const std::string copy = store->DamagedCopyPath();
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(fs::path(copy).parent_path(), fs::path(path).parent_path());
        EXPECT_NE(copy.find("settings.db.damaged-"), std::string::npos) << copy;
        EXPECT_EQ(ReadBytes(copy), bytes);  // byte for byte, before anything was written
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(copy));
        EXPECT_FALSE(store->HasKey("record0"));  // a new save
        // One value of 9000 characters is larger than the 8192 bytes the next round asks for, so
        // the new file again has pages to damage.
        store->SetString("record0", std::string(9000, 'z'));
        ASSERT_TRUE(store->Save());
        copies.push_back(copy);
    }
    EXPECT_NE(copies[0], copies[1]);  // a later damage never replaces an earlier copy
    EXPECT_TRUE(fs::exists(copies[0]));
}

// Each table has the four expected columns but differs in its key or has one column more, so
// comparing column names alone would not be enough. The third has a key over two columns, which
// would allow one key to appear twice with different kinds.
TEST_F(SettingsFile, RefusesASettingsTableOfAnotherLayoutAndWritesNothing) {
    const char* layouts[] = {
        "CREATE TABLE settings (key TEXT, kind INTEGER, text TEXT, num INTEGER)",  // no unique key
        "CREATE TABLE settings (key TEXT PRIMARY KEY, kind INTEGER, text TEXT, num INTEGER, extra TEXT)",
        "CREATE TABLE settings (key TEXT, kind INTEGER, text TEXT, num INTEGER, PRIMARY KEY (key, kind))",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        fs::remove(path);
        {
            RawDb other(path);
            ASSERT_EQ(other.Exec(layout), SQLITE_OK);
            ASSERT_EQ(other.Exec("INSERT INTO settings (key, kind, text, num) VALUES ('UserData', 2, 'x', NULL)"),
                      SQLITE_OK);
        }
        // Taken after the raw connection has closed, so the bytes are final and the comparison
        // below sees only what the store did.
        const std::string bytes = ReadBytes(path);
        std::string error;
        EXPECT_EQ(SettingsStore::OpenFile(path, &error), nullptr);
        EXPECT_NE(error.find("unexpected layout"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Switching a file to the write-ahead journal rewrites its header. Equal bytes therefore
        // mean that the layout is checked before that switch.
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

TEST_F(SettingsFile, ValuesOfAnotherTypeReadAsMissingStringsAndCopyExactly) {
    {
        // Opened and closed just to create the table with the store's own layout, which the raw
        // inserts then fill.
        auto store = Open();
        ASSERT_TRUE(store);
    }
    RawDb other(path);
    // The values are key, kind, text and num. Kind 1 is an integer in num and kind 2 a string in
    // text. These rows break that: a string without text, a blob as text, a kind of 7 and a word
    // in place of a number.
    ASSERT_EQ(other.Exec("INSERT INTO settings VALUES ('null', 2, NULL, NULL), ('blob', 2, X'7B00FF', NULL), "
                         "('unknown', 7, 'x', 3), ('text-int', 1, NULL, 'seven'), "
                         "('plain', 2, 'ok', NULL)"),
              SQLITE_OK);
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->FindString("plain"), std::optional<std::string>("ok"));
    for (const char* key : {"null", "blob", "unknown", "text-int"}) {
        SCOPED_TRACE(key);
        // The row exists, so the key counts as present even though no read can give its value.
        // Code that needs the difference has to use both checks.
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->FindString(key), std::nullopt);
        EXPECT_EQ(store->GetString(key, "fallback"), "fallback");
        EXPECT_EQ(store->GetInt(key, -1), -1);
        const std::string copy = std::string(key) + ".copy";
        // Takes effect without a Save: the raw connection finds the new row straight away.
        ASSERT_TRUE(store->CopyValue(key, copy));
        // Joins type and content of both columns into one text for comparison. quote and typeof
        // turn NULL into words, without which a single NULL would make the whole result NULL. The
        // "null" row gives 2nullNULLnullNULL.
        const std::string row = "SELECT kind || typeof(text) || quote(text) || typeof(num) || quote(num) FROM settings WHERE key = '";
        EXPECT_EQ(other.Text((row + copy + "'").c_str()), other.Text((row + key + "'").c_str()));
    }
    // A staged value is copied as it reads; the batch stays staged.
    store->SetString("plain", "changed");
    // The file still has "ok" for this key, but the copy gets the staged "changed". Only the copy
    // is written; the change to "plain" itself waits for a save.
    ASSERT_TRUE(store->CopyValue("plain", "plain.copy"));
    EXPECT_EQ(other.Text("SELECT text FROM settings WHERE key = 'plain.copy'"), "changed");
    EXPECT_TRUE(store->HasPendingWrites());
    engine::LogCapture log;
    EXPECT_FALSE(store->CopyValue("missing", "missing.copy"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsFile, FailedSavesAreCounted) {
    auto store = Open();
    ASSERT_TRUE(store);
    engine::LogCapture log;
    store->SetInt("gold", 1);
    store->FailNextSaveForTest();
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->FailedSaves(), 1);
    EXPECT_TRUE(store->Save());
    // A success does not reset the count: it is a total for the store, not a run of failures in a
    // row.
    EXPECT_EQ(store->FailedSaves(), 1);
}

TEST(SettingsCurrent, SetAndClearedWhenTheStoreCloses) {
    auto store = SettingsStore::OpenMemory();
    ASSERT_TRUE(store);
    // Settings holds a plain pointer and does not own the store. The store therefore has to clear
    // it when it is destroyed while current.
    engine::Settings::SetCurrent(store.get());
    EXPECT_EQ(engine::Settings::Current(), store.get());
    store.reset();
    EXPECT_EQ(engine::Settings::Current(), nullptr);  // never left dangling
}
