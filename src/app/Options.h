#pragma once
// Command-line options of the hearthwood executable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Options {
    bool headless = false;
    int frames = 180;               // frames to step when headless
    std::string scene = "Launch";   // first scene
    std::string dataDir;            // settings folder; "" means the default
    std::optional<uint32_t> seed;   // random seed; the clock when absent
    bool help = false;
    std::string screenshotDir;      // where --shots frames are written as PNG; "" for none
    std::vector<int> shots;         // frame numbers to save (1 is the first frame)
    bool framesGiven = false;       // --frames was on the command line
    std::string tapsFile;           // scripted taps (see TapScript.h); "" for none
};

// Parses argv; on a bad option returns nullopt and sets `error` to one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

// `text` in double quotes for an error line, cut to its first few dozen
// characters so that a huge input is never echoed whole.
std::string QuoteShort(std::string_view text);
