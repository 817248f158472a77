/*
 * Turns the argument list into an Options value in one pass from left to right, then checks the
 * options that depend on one another, so their order on the command line does not matter there. A
 * failure puts one line into the caller's error text and returns nullopt, dropping what was parsed
 * so far. The usage text is kept by hand beside the parser and repeats names and defaults held
 * elsewhere, so a new or changed option has to be entered in both.
 */
#include "app/Options.h"

#include "engine/store/Text.h"

const char* UsageText() {
    return "usage: hearthwood [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--seed S]\n"
           "                  [--screenshot DIR [--shots 1,60,120]] [--taps FILE]\n"
           "  --headless       run without a window, stepping a fixed 1/60 s per frame\n"
           "  --frames N       frames to run when headless (default 180)\n"
           "  --scene NAME     first scene, from content/scenes/NAME.json\n"
           "  --data-dir DIR   folder of the saved settings (default $XDG_DATA_HOME/hearthwood)\n"
           "  --seed S         seed of the random numbers (default: the clock)\n"
           "  --screenshot DIR write the frames named by --shots to DIR/frame_NNNN.png\n"
           "  --shots LIST     frame numbers, comma-separated (default: the last frame);\n"
           "                   a headless run without --frames runs up to the last of them\n"
           "  --taps FILE      taps to play, one a line: \"seconds x y\" (game time, screen\n"
           "                   pixels from the lower-left corner); '#' starts a comment;\n"
           "                   a headless run without --frames lasts until 1 s after the last tap\n"
           "Without --headless a 1280x720 window opens (mouse for the finger, Escape for back).\n";
}

// The limit counts bytes: a text of 40 bytes is quoted whole, while one of 41 is cut to its first
// 40 and followed by "... (41 bytes)".
std::string QuoteShort(std::string_view text) {
    constexpr size_t kMaxQuoted = 40;
    if (text.size() <= kMaxQuoted) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kMaxQuoted)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

// When an option is repeated the last value wins. --help does not stop the parsing, so a bad
// option after it is still an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it so
        // that the loop does not read it as an option: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return std::nullopt;
            bool ok = false;
            o.frames = engine::ParseInt(*v, &ok);
            if (!ok || o.frames < 0) {
                error = "--frames needs a whole number of frames, not " + QuoteShort(*v);
                return std::nullopt;
            }
            // Tells a typed 180 from the default 180: main may lengthen a run only when no frame
            // count was given.
            o.framesGiven = true;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a folder";
                return std::nullopt;
            }
            o.screenshotDir = *v;
        } else if (a == "--shots") {
            auto v = value("--shots");
            if (!v) return std::nullopt;
            // A second --shots replaces the first list instead of adding to it.
            o.shots.clear();
            for (const std::string& piece : engine::Split(*v, ",")) {
                bool ok = false;
                int n = engine::ParseInt(piece, &ok);
                // Frames count from 1, and one bad piece refuses the whole list. Order and
                // duplicates are kept here; main puts the numbers into a set.
                if (!ok || n < 1) {
                    error = "--shots needs frame numbers from 1, such as 1,60,120, not " + QuoteShort(*v);
                    return std::nullopt;
                }
                o.shots.push_back(n);
            }
        } else if (a == "--taps") {
            auto v = value("--taps");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--taps needs a file";
                return std::nullopt;
            }
            o.tapsFile = *v;
        } else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                // An empty folder would silently mean the default save.
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            bool ok = false;
            long long s = engine::ParseLong(*v, &ok);
            // The range is checked on the wide type, before the cast: 4294967296 would otherwise
            // wrap to seed 0.
            if (!ok || s < 0 || s > 0xFFFFFFFFll) {
                error = "--seed needs a number from 0 to 4294967295, not " + QuoteShort(*v);
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(s);
        } else {
            error = "unknown option " + QuoteShort(a);
            return std::nullopt;
        }
    }
    // Checked after the loop, because --screenshot may come later on the line than --shots.
    if (!o.shots.empty() && o.screenshotDir.empty()) {
        error = "--shots needs --screenshot DIR";
        return std::nullopt;
    }
    // A shot after the last frame would never be taken.
    if (o.headless && o.framesGiven)
        for (int shot : o.shots)
            if (shot > o.frames) {
                // A shot equal to the frame count is the last frame and is allowed: with --frames
                // 60, shot 60 passes and shot 61 is refused.
                error = "--shots: frame " + std::to_string(shot) + " lies past the " + std::to_string(o.frames) +
                        " frames of --frames";
                return std::nullopt;
            }
    return o;
}
