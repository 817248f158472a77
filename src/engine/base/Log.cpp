/*
 * Sends each line to one place: the newest live capture, else the sink if the level passes, else
 * stderr. The shared state sits in function-local statics, built on first use, so logging also
 * works while other statics are still being set up.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

LogLevel& MinimumLevel() {
    // The environment is read once, on first use; SetMinimumLevel then writes over the result
    // through the returned reference.
    static LogLevel level = [] {
        const char* env = std::getenv("HW_LOG");
        return env && std::strcmp(env, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
    }();
    return level;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // The innermost capture sees every level and keeps the line off stderr.
    if (!Captures().empty()) {
        Captures().back()->Add(std::string(LevelName(level)) + ": " + std::string(message));
        return;
    }
    if (level < MinimumLevel()) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

LogCapture::LogCapture() { Captures().push_back(this); }

// Erases by pointer, not by popping, so captures may end in any order.
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const std::string& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
