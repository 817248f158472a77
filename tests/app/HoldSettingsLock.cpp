// Holds the write lock of a settings file, as another process might, so that a
// run of the game on that file fails every save. Usage: hold_settings_lock FILE
// Writes FILE.held once the lock is taken; lets go when killed or after a minute.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hold_settings_lock FILE\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "hold_settings_lock: cannot lock %s: %s\n", argv[1], sqlite3_errmsg(db));
        return 1;
    }
    if (std::FILE* f = std::fopen((std::string(argv[1]) + ".held").c_str(), "w")) std::fclose(f);
    std::this_thread::sleep_for(std::chrono::minutes(1));
    sqlite3_close(db);
    return 0;
}
