// Time to commit one batch of nine 2 KB record values to a settings file,
// beside SQLite alone committing the same values with the same pragmas.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "BareCommit.h"

#include "engine/store/Settings.h"

namespace {

// A record-like JSON text of about `bytes` bytes; `salt` makes each batch differ.
std::string RecordJson(int index, int salt, size_t bytes) {
    std::string out = "{\"slot\":" + std::to_string(index) + ",\"revision\":" + std::to_string(salt) + ",\"items\":[";
    for (int i = 0; out.size() + 40 < bytes; ++i)
        out += "{\"id\":" + std::to_string(i) + ",\"count\":" + std::to_string((i * 31 + salt) % 97) + "},";
    out.back() = ']';
    out += '}';
    return out;
}

std::vector<std::pair<std::string, std::string>> Batch(int salt) {
    std::vector<std::pair<std::string, std::string>> batch;
    for (int i = 0; i < 9; ++i) batch.emplace_back("record" + std::to_string(i), RecordJson(i, salt, 2048));
    return batch;
}

// Only the commit is timed: building the values is the caller's cost.
template <class Commit>
void TimeCommits(benchmark::State& state, Commit&& commit) {
    int salt = 0;
    for (auto _ : state) {
        auto batch = Batch(++salt);
        auto start = std::chrono::steady_clock::now();
        bool saved = commit(batch);
        auto end = std::chrono::steady_clock::now();
        if (!saved) {
            state.SkipWithError("commit failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetBytesProcessed(state.iterations() * 9 * 2048);
}

void BM_SaveNineRecords(benchmark::State& state) {
    bench::TempDir dir;
    std::string error;
    auto store = dir ? engine::SettingsStore::OpenFile(dir.path + "/settings.db", &error) : nullptr;
    if (!store) {
        state.SkipWithError(error.empty() ? "cannot make a temporary folder" : error.c_str());
        return;
    }
    TimeCommits(state, [&](const std::vector<std::pair<std::string, std::string>>& batch) {
        for (const auto& [key, text] : batch) store->SetString(key, text);
        return store->Save();
    });
}
BENCHMARK(BM_SaveNineRecords)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SaveNineRecords_Anchor(benchmark::State& state) {
    bench::TempDir dir;
    bench::BareCommit commit(dir.path + "/bare.db");
    if (!commit) {
        state.SkipWithError("cannot open a database");
        return;
    }
    TimeCommits(state, [&](const std::vector<std::pair<std::string, std::string>>& batch) { return commit.Commit(batch); });
}
BENCHMARK(BM_SaveNineRecords_Anchor)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
