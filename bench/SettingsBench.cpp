// Time to commit one batch of nine 2 KB record values to a settings file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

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

void BM_SaveNineRecords(benchmark::State& state) {
    char tmpl[] = "/tmp/hw-settings-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string dir = tmpl;
    {
        std::string error;
        auto store = engine::SettingsStore::OpenFile(dir + "/settings.db", &error);
        if (!store) {
            state.SkipWithError(error.c_str());
        } else {
            int salt = 0;
            for (auto _ : state) {
                ++salt;
                for (int i = 0; i < 9; ++i)
                    store->SetString("record" + std::to_string(i), RecordJson(i, salt, 2048));
                // Only the commit is timed: building the values is the caller's cost.
                auto start = std::chrono::steady_clock::now();
                bool saved = store->Save();
                auto end = std::chrono::steady_clock::now();
                if (!saved) {
                    state.SkipWithError("Save failed");
                    break;
                }
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            }
            state.SetBytesProcessed(state.iterations() * 9 * 2048);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveNineRecords)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
