#pragma once
// Scripted taps for a headless run (--taps FILE). One tap a line:
//
//   # seconds  x    y
//   0.5        560  210
//   +2         @UIStory/TalkBox
//
// seconds of game time from the start of the run ("+s": s seconds after the
// tap on the line before), and a screen point in pixels from the lower-left
// corner, or "@PATH": the centre of the active object whose name ends that
// path ("Parent/Child" matches a Child right under a Parent), as the camera
// that shows it sees it when the tap is due. '#' starts a comment; blank lines
// are skipped. Each tap is a press at the first frame that reaches its time
// and a release at the next frame.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

struct ScriptedTap {
    double time = 0;        // seconds of game time from the start of the run
    engine::Vec2 screen;    // pixels, origin at the lower-left corner
    std::string target;     // object path for "@PATH" taps ("" for a fixed point)
    int line = 0;           // in the tap file, for messages
};

// Where an active object shows on the screen: a widget's centre through its
// UI camera, else its collider's (or its own) position through the main
// camera. nullopt when no active object matches the path or no camera shows it.
std::optional<engine::Vec2> ScreenPointOf(std::string_view path);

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
    TapPlayer(std::vector<ScriptedTap> taps, std::string file) : list(std::move(taps)), path(std::move(file)) {}

    // Before a frame whose game time will be `frameTime`: injects every tap due
    // by then. A "@PATH" tap whose object is not there is logged and skipped.
    void BeforeFrame(double frameTime);
    size_t played() const { return next - missed; }
    size_t count() const { return list.size(); }
    double lastTime() const { return list.empty() ? 0 : list.back().time; }

private:
    std::vector<ScriptedTap> list;
    std::string path;
    size_t next = 0;
    size_t missed = 0;
};
