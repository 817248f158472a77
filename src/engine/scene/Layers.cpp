/*
 * Maps up to 32 layer names to indices, keeps a symmetric table of the layer pairs that do not
 * touch, and reads layer masks from content. Both tables are function-local statics shared by the
 * whole process, so a load changes them for every user. Names must be loaded before anything that
 * refers to them, because collision pairs and mask fields go through IndexOf and keep just the
 * resulting bits.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/store/Content.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine::Layers {
namespace {
std::array<std::string, 32>& Table() {
    // Index 3 and those from 6 up stay empty, which marks a layer without a name.
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

// Bit b of row a: layers a and b do not touch.
std::array<uint32_t, 32>& Ignored() {
    static std::array<uint32_t, 32> ignored{};
    return ignored;
}
}  // namespace

void LoadTable() {
    auto text = Content::ReadJsonText("layers.json");
    if (!text) return;
    // Parsing with exceptions off gives a discarded value for bad text, and the table is not
    // touched until the check below has passed.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("layers") || !doc["layers"].is_array()) {
        Log::Error("content: layers.json is malformed; keeping the default layers");
        return;
    }
    auto& table = Table();
    // The built-in names go as well: a file that lists two layers leaves indices 2 to 31 unnamed.
    table.fill("");
    int i = 0;
    for (const auto& name : doc["layers"]) {
        if (i >= 32) break;
        // An entry that is not text still uses up its index, so ["Default", null, "Water"] puts
        // Water at 2.
        if (name.is_string()) table[i] = name.get<std::string>();
        ++i;
    }
    // Names may have moved to other indices, so bits set for the old ones must go even when the
    // file lists no collisions.
    ResetCollisions();
    if (!doc.contains("collisions")) return;
    const auto& collisions = doc["collisions"];
    if (!collisions.is_object() || (collisions.contains("ignore") && !collisions["ignore"].is_array())) {
        Log::Error("content: layers.json \"collisions\" must be {\"ignore\": [[\"LayerA\", \"LayerB\"], ...]}");
        return;
    }
    if (!collisions.contains("ignore")) return;
    for (const auto& pair : collisions["ignore"]) {
        int a = -1, b = -1;
        bool all = false;  // "*" stands for every layer
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            a = IndexOf(pair[0].get<std::string>());
            all = pair[1].get<std::string>() == "*";
            // For "*" the 0 merely passes the check below; the loop then covers all 32 layers,
            // layer a against itself included.
            b = all ? 0 : IndexOf(pair[1].get<std::string>());
        }
        if (a < 0 || b < 0) {
            Log::Error("content: layers.json ignores an unknown layer pair " + pair.dump());
            continue;
        }
        if (!all) SetCollide(a, b, false);
        else
            for (int other = 0; other < 32; ++other) SetCollide(a, other, false);
    }
}

bool Collide(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((Ignored()[a] >> b) & 1u) == 0;
}

void SetCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto& ignored = Ignored();
    if (collide) {
        // Both rows change together so that the order of the arguments to Collide does not matter.
        // Ignoring 2 and 5 sets bit 5 in row 2 and bit 2 in row 5.
        ignored[a] &= ~(1u << b);
        ignored[b] &= ~(1u << a);
    } else {
        ignored[a] |= 1u << b;
        ignored[b] |= 1u << a;
    }
}

void ResetCollisions() { Ignored().fill(0); }

// With duplicate names the lowest index wins; an empty name gives -1 and never matches an unnamed
// layer.
int IndexOf(std::string_view name) {
    const auto& table = Table();
    for (int i = 0; i < 32; ++i)
        if (!table[i].empty() && table[i] == name) return i;
    return -1;
}

const std::string& NameOf(int index) {
    static const std::string empty;
    if (index < 0 || index >= 32) return empty;
    return Table()[index];
}

uint32_t Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int i = IndexOf(n);
        // Unknown names are dropped without a log entry, so a list of nothing but unknown names
        // gives 0.
        if (i >= 0) mask |= 1u << i;
    }
    return mask;
}

void SetNameForTest(int index, std::string name) {
    if (index >= 0 && index < 32) Table()[index] = std::move(name);
}

}  // namespace engine::Layers

namespace engine {

bool ReadField(const FieldValue& v, LayerMask& out, LoadContext& ctx) {
    const auto& j = v.json;
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        // A whole number outside 32 bits falls through to the bad value report at the end.
        if (n >= 0 && n <= 0xFFFFFFFFll) {
            out = static_cast<uint32_t>(n);
            return true;
        }
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "Everything") return out = 0xFFFFFFFFu, true;
        if (s == "Nothing") return out = 0u, true;
        int i = Layers::IndexOf(s);
        if (i >= 0) return out = 1u << i, true;
        ctx.Report("no layer \"" + s + "\"");
        return false;
    } else if (j.is_array()) {
        uint32_t bits = 0;
        bool ok = true;
        for (const auto& n : j) {
            int i = n.is_string() ? Layers::IndexOf(n.get<std::string>()) : -1;
            if (i < 0) {
                ctx.Report("no layer " + n.dump());
                ok = false;
                continue;
            }
            bits |= 1u << i;
        }
        // The known names are stored even when an unknown one makes the result false. With the
        // built-in names, ["Default", "UI"] gives 1 | 32 = 33, and an empty list gives 0.
        out = bits;
        return ok;
    }
    detail::ReportBadValue(ctx, "a layer mask (number, layer names, \"Everything\" or \"Nothing\")");
    return false;
}

}  // namespace engine
