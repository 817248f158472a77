#include "app/TapScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "engine/base/Input.h"
#include "engine/store/Text.h"

namespace {

std::string Number(double v) { return engine::Format("{0}", v); }

}  // namespace

std::optional<std::vector<ScriptedTap>> ReadTapScript(const std::string& path, int screenWidth, int screenHeight,
                                                       double lastSeconds, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "--taps: cannot read " + QuoteShort(path);
        return std::nullopt;
    }
    std::vector<ScriptedTap> taps;
    std::string line;
    size_t total = 0;
    for (int number = 1;; ++number) {
        const std::string where = "--taps " + path + " line " + std::to_string(number) + ": ";
        // Read by hand with caps, so that an endless line or file (a device) is refused, not swallowed.
        line.clear();
        int c = 0;
        while ((c = in.get()) != std::char_traits<char>::eof()) {
            if (++total > kMaxTapFileBytes) {
                error = "--taps " + path + ": longer than " + std::to_string(kMaxTapFileBytes) + " bytes";
                return std::nullopt;
            }
            if (c == '\n') break;
            if (line.size() >= kMaxTapLineBytes) {
                error = where + "longer than " + std::to_string(kMaxTapLineBytes) + " bytes";
                return std::nullopt;
            }
            line += static_cast<char>(c);
        }
        const bool end = c == std::char_traits<char>::eof();
        std::string text = line.substr(0, line.find('#'));
        std::vector<std::string> fields;
        std::istringstream words(text);
        for (std::string w; words >> w;) fields.push_back(w);
        if (!fields.empty()) {
            bool okT = false, okX = false, okY = false;
            ScriptedTap tap;
            if (fields.size() == 3) {
                tap.time = engine::ParseDouble(fields[0], &okT);
                tap.screen.x = engine::ParseFloat(fields[1], &okX);
                tap.screen.y = engine::ParseFloat(fields[2], &okY);
            }
            if (!okT || !okX || !okY || !std::isfinite(tap.time) || !std::isfinite(tap.screen.x) ||
                !std::isfinite(tap.screen.y)) {
                error = where + "expected \"seconds x y\", found " + QuoteShort(engine::Trim(text));
                return std::nullopt;
            }
            if (tap.time < 0) {
                error = where + "the time " + Number(tap.time) + " s lies before the start of the run";
                return std::nullopt;
            }
            if (tap.time > lastSeconds) {
                error = where + "the time " + Number(tap.time) + " s lies past the end of the longest run (" +
                        Number(lastSeconds) + " s)";
                return std::nullopt;
            }
            if (tap.screen.x < 0 || tap.screen.x > screenWidth || tap.screen.y < 0 || tap.screen.y > screenHeight) {
                error = where + engine::Format("the point ({0}, {1}) is off the {2}x{3} screen", tap.screen.x,
                                               tap.screen.y, screenWidth, screenHeight);
                return std::nullopt;
            }
            taps.push_back(tap);
        }
        if (end) break;
    }
    if (in.bad()) {
        error = "--taps: cannot read " + QuoteShort(path);
        return std::nullopt;
    }
    std::stable_sort(taps.begin(), taps.end(), [](const ScriptedTap& a, const ScriptedTap& b) { return a.time < b.time; });
    return taps;
}

void TapPlayer::BeforeFrame(double frameTime) {
    constexpr double kEpsilon = 1e-6;  // a tap at exactly a frame's time belongs to that frame
    for (; next < list.size() && list[next].time <= frameTime + kEpsilon; ++next)
        engine::Input::InjectTap(list[next].screen);
}
