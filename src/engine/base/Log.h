#pragma once
// The engine's log: UTF-8 lines with a level. Content faults and engine misuse
// are reported here; tests can capture the lines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

// Lines below this level are dropped (default Info; Debug with HW_LOG=debug).
void SetMinimumLevel(LogLevel level);

// Replaces the sink (stderr by default); pass nullptr to restore it.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
}  // namespace Log

// Collects every log line while alive; used by tests to assert on messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }
    void Add(std::string line) { lines.push_back(std::move(line)); }

private:
    std::vector<std::string> lines;
};

}  // namespace engine
