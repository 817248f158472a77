#pragma once
// Scripted taps for a headless run (--taps FILE). One tap a line:
//
//   # seconds  x    y
//   0.5        560  210
//
// seconds of game time from the start of the run, and a screen point in
// pixels from the lower-left corner. '#' starts a comment; blank lines are
// skipped. Each tap is a press at the first frame that reaches its time and a
// release at the next frame.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

struct ScriptedTap {
    double time = 0;        // seconds of game time from the start of the run
    engine::Vec2 screen;    // pixels, origin at the lower-left corner
};

// The most a tap file may hold: a line, and the whole file (bytes).
inline constexpr size_t kMaxTapLineBytes = 1024;
inline constexpr size_t kMaxTapFileBytes = 1 << 20;

// Reads a tap file for a screen of that size; taps come out in time order.
// A tap later than `lastSeconds` (the end of the longest run) is refused, as
// it could never be played. On a problem returns nullopt and sets `error` to
// one line naming the file (and the line).
std::optional<std::vector<ScriptedTap>> ReadTapScript(const std::string& path, int screenWidth, int screenHeight,
                                                       double lastSeconds, std::string& error);

// Hands the taps to the engine's input as their times come.
class TapPlayer {
public:
    TapPlayer() = default;
    explicit TapPlayer(std::vector<ScriptedTap> taps) : list(std::move(taps)) {}

    // Before a frame whose game time will be `frameTime`: injects every tap due by then.
    void BeforeFrame(double frameTime);
    size_t played() const { return next; }
    size_t count() const { return list.size(); }
    double lastTime() const { return list.empty() ? 0 : list.back().time; }

private:
    std::vector<ScriptedTap> list;
    size_t next = 0;
};
