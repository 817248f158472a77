/*
 * Loads pictures by name through SDL_image, converts them to one pixel format and keeps the
 * results in a process-wide map. Exists and Size both go through detail::Surface, so merely asking
 * about a picture loads it. PlaceholderColor uses neither disk nor map. The map owns the surfaces,
 * so a pointer handed out is good only until ClearCache runs.
 */
#include "engine/render/Art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <unordered_map>

#include "engine/store/Content.h"
#include "engine/base/Log.h"

namespace engine::Art {
namespace {

struct Cache {
    std::unordered_map<std::string, SDL_Surface*> surfaces;  // null: looked for, not there
    ~Cache() { Clear(); }
    void Clear() {
        for (auto& [k, s] : surfaces)
            if (s) SDL_FreeSurface(s);
        surfaces.clear();
    }
};

Cache& C() {
    static Cache c;
    return c;
}

}  // namespace

namespace detail {
SDL_Surface* Surface(std::string_view name) {
    if (name.empty()) return nullptr;
    Cache& c = C();
    std::string key(name);
    auto it = c.surfaces.find(key);
    if (it != c.surfaces.end()) return it->second;
    SDL_Surface* loaded = nullptr;
    std::string relative = "art/" + key + ".png";
    // Checked before joining with the root, so a refused name never reaches the disk.
    if (Content::IsSafeRelativePath(relative)) {
        std::filesystem::path path = std::filesystem::path(Content::Root()) / relative;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            SDL_Surface* raw = IMG_Load(path.string().c_str());
            if (!raw) {
                Log::Warning("art: cannot read " + relative + ": " + IMG_GetError());
            } else {
                // Conversion makes a new surface, so the decoded one is freed whether or not it
                // succeeds.
                loaded = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raw);
            }
        }
    } else {
        Log::Warning("art: refused picture name \"" + key + "\"");
    }
    // Failures are stored too: a missing picture costs one disk check, and a file added later
    // stays unseen until ClearCache.
    c.surfaces.emplace(key, loaded);
    return loaded;
}
}  // namespace detail

bool Exists(std::string_view name) { return detail::Surface(name) != nullptr; }

bool Size(std::string_view name, int& width, int& height) {
    SDL_Surface* s = detail::Surface(name);
    if (!s) return false;
    width = s->w;
    height = s->h;
    return true;
}

Color PlaceholderColor(std::string_view name) {
    // FNV-1a: stable across runs and platforms.
    uint32_t h = 2166136261u;
    for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    // The whole part of the hue picks the colour sector: h % 360 = 90 gives 1.5, so case 1 with x
    // = c / 2.
    float hue = (h % 360) / 60.0f;
    float sat = 0.45f + ((h >> 9) % 25) / 100.0f;
    float val = 0.75f + ((h >> 17) % 20) / 100.0f;
    float c = val * sat, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = val - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

void ClearCache() { C().Clear(); }

}  // namespace engine::Art
