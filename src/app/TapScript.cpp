/*
 * Reads a file of timed taps, refuses it as a whole if one line is wrong, and plays it back during
 * the run. ReadTapScript returns the taps sorted by time, and TapPlayer walks that list with an
 * index that only moves forward, so it depends on the order. Fixed points are checked against the
 * screen size while reading. An "@PATH" target is looked up in the live scene when its tap is due,
 * because objects may appear, move or vanish before then.
 */
#include "app/TapScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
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
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    for (int number = 1;; ++number) {
        const std::string where = "--taps " + path + " line " + std::to_string(number) + ": ";
        // Read by hand with caps, so that an endless line or file (a device) is refused, not swallowed.
        line.clear();
        // An int rather than a char, so that a byte of value 255 stays distinct from the end of
        // the file.
        int c = 0;
        while ((c = in.get()) != std::char_traits<char>::eof()) {
            if (++total > kMaxTapFileBytes) {
                error = "--taps " + path + ": longer than " + std::to_string(kMaxTapFileBytes) + " bytes";
                return std::nullopt;
            }
            if (c == '\n') break;
            // The newline is tested first, so a line of exactly kMaxTapLineBytes passes. Comments
            // count towards the limit, as they are cut off later.
            if (line.size() >= kMaxTapLineBytes) {
                error = where + "longer than " + std::to_string(kMaxTapLineBytes) + " bytes";
                return std::nullopt;
            }
            line += static_cast<char>(c);
        }
        // Remembered so that a last line without a newline is still parsed before the loop ends.
        const bool end = c == std::char_traits<char>::eof();
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string text = line.substr(0, line.find('#'));
        std::vector<std::string> fields;
        std::istringstream words(text);
        for (std::string w; words >> w;) fields.push_back(w);
        if (!fields.empty()) {
            bool okT = false, okX = false, okY = false;
            ScriptedTap tap;
            tap.line = number;
            const bool relative = fields[0].size() > 1 && fields[0][0] == '+';
            const std::string seconds = relative ? fields[0].substr(1) : fields[0];
            // A line of any other shape leaves the three flags false and ends in the format error
            // below.
            if (fields.size() == 3) {
                tap.time = engine::ParseDouble(seconds, &okT);
                tap.screen.x = engine::ParseFloat(fields[1], &okX);
                tap.screen.y = engine::ParseFloat(fields[2], &okY);
            } else if (fields.size() == 2 && fields[1].size() > 1 && fields[1][0] == '@') {
                tap.time = engine::ParseDouble(seconds, &okT);
                tap.target = fields[1].substr(1);
                // There are no coordinates to read on such a line, so they count as read.
                okX = okY = true;
            }
            // Relative to the tap before it in the file, not in time, as sorting comes later:
            // "0.5" followed by "+2" gives 2.5. On the first tap it counts from 0.
            if (okT && relative) tap.time += taps.empty() ? 0 : taps.back().time;
            // NaN has to be refused here: it compares false in the range checks below and would
            // upset the sort. A relative time may not lead back before the previous tap.
            if (!okT || !okX || !okY || !std::isfinite(tap.time) || !std::isfinite(tap.screen.x) ||
                !std::isfinite(tap.screen.y) || (relative && tap.time < (taps.empty() ? 0 : taps.back().time))) {
                error = where + "expected \"seconds x y\" or \"seconds @PATH\" (seconds may be \"+s\"), found " +
                        QuoteShort(engine::Trim(text));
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
            // The edges belong to the screen: x equal to screenWidth is accepted.
            if (tap.screen.x < 0 || tap.screen.x > screenWidth || tap.screen.y < 0 || tap.screen.y > screenHeight) {
                error = where + engine::Format("the point ({0}, {1}) is off the {2}x{3} screen", tap.screen.x,
                                               tap.screen.y, screenWidth, screenHeight);
                return std::nullopt;
            }
            taps.push_back(tap);
        }
        if (end) break;
    }
    // A failed read also ends the loop as if the file were over; this check keeps a partly read
    // script from being played.
    if (in.bad()) {
        error = "--taps: cannot read " + QuoteShort(path);
        return std::nullopt;
    }
    // The stable sort keeps taps of equal time in file order.
    std::stable_sort(taps.begin(), taps.end(), [](const ScriptedTap& a, const ScriptedTap& b) { return a.time < b.time; });
    return taps;
}

namespace {

// True when `o` and its ancestors carry the path's names, last name first.
bool MatchesPath(const engine::Object* o, const std::vector<std::string>& names) {
    // Climbs one parent per name, so o is null when the path is longer than the chain of
    // ancestors. The path need not begin at a root.
    for (auto name = names.rbegin(); name != names.rend(); ++name, o = o->parent())
        if (!o || o->name != *name) return false;
    return true;
}

// Searches depth first, a parent before its children, and returns the first match. An inactive
// object is skipped with everything below it.
engine::Object* FindActive(const std::vector<std::string>& names) {
    engine::Engine* e = engine::Engine::Current();
    if (!e || names.empty()) return nullptr;
    engine::Object* found = nullptr;
    // A lambda cannot name itself, so it receives itself as an argument. Returning true stops the
    // search at all levels.
    auto visit = [&](engine::Object* o, auto& self) -> bool {
        if (!o->activeInHierarchy()) return false;
        if (o->name == names.back() && MatchesPath(o, names)) {
            found = o;
            return true;
        }
        for (engine::Object* c : o->children())
            if (self(c, self)) return true;
        return false;
    };
    for (engine::Object* r : e->Roots())
        if (visit(r, visit)) break;
    return found;
}

// A widget is placed through the UI camera that serves it, anything else through the main camera;
// without that camera there is no point to give.
std::optional<engine::Vec2> ScreenPointOfObject(engine::Object* o) {
    if (auto* widget = o->GetComponent<engine::UIWidget>()) {
        engine::UICamera* ui = engine::UICamera::ForObject(o);
        if (!ui) return std::nullopt;
        const auto corners = widget->worldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre.
        return ui->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vec3 world = o->position();
    if (auto* collider = o->GetComponent<engine::Collider2D>()) {
        const engine::Collider2D::LocalShape shape = collider->Shape();
        engine::Vec2 centre = shape.centre;
        // For polygons the centre is that of the box around all of them, not the mean of the
        // vertices, so many points on one side do not pull it over. A circle, or a shape without
        // points, keeps its own centre.
        if (!shape.circle && !shape.polygons.empty() && !shape.polygons.front().empty()) {
            engine::Vec2 lo = shape.polygons.front().front(), hi = lo;
            for (const auto& polygon : shape.polygons)
                for (engine::Vec2 p : polygon) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
            centre = (lo + hi) * 0.5f;
        }
        // The centre is in the object's local space and must be taken to world space before the
        // camera can project it.
        world = o->TransformPoint({centre.x, centre.y, 0});
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return engine::Vec2{screen.x, screen.y};
}

}  // namespace

std::optional<engine::Vec2> ScreenPointOf(std::string_view path) {
    engine::Object* o = FindActive(engine::Split(path, "/"));
    if (!o) return std::nullopt;
    return ScreenPointOfObject(o);
}

// The index persists between calls, so each tap is handled once, and several due taps go out
// before the same frame.
void TapPlayer::BeforeFrame(double frameTime) {
    constexpr double kEpsilon = 1e-6;  // a tap at exactly a frame's time belongs to that frame
    for (; next < list.size() && list[next].time <= frameTime + kEpsilon; ++next) {
        const ScriptedTap& tap = list[next];
        engine::Vec2 point = tap.screen;
        if (!tap.target.empty()) {
            auto found = ScreenPointOf(tap.target);
            if (!found) {
                // The index moves past a missed tap as well, so played() subtracts this count.
                ++missed;
                engine::Log::Error(engine::Format("--taps {0} line {1}: no active object \"{2}\" on the screen at {3} s",
                                                  path, tap.line, tap.target, tap.time));
                continue;
            }
            point = *found;
        }
        engine::Input::InjectTap(point);
    }
}
