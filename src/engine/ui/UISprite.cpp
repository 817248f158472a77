/*
 * Sizes picture widgets to their art and follows atlas replacements through the resource files.
 * Both atlas lookups rest on ReadAtlas, which parses a template's JSON once per content folder and
 * path and then answers from its cache, so later edits to a file go unnoticed while the program
 * runs.
 */
#include "engine/ui/UISprite.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/render/Art.h"
#include "engine/store/Content.h"
#include "engine/scene/Prefab.h"

namespace engine {

ENGINE_COMPONENT(UISprite);
ENGINE_COMPONENT(UITexture);
ENGINE_COMPONENT(UIAtlas);

void UISprite::MakePixelPerfect() {
    int w, h;
    if (Art::Size(spriteName, w, h)) {
        width = w;
        height = h;
    }
}

void UITexture::MakePixelPerfect() {
    int w, h;
    if (Art::Size(texture, w, h)) {
        width = w;
        height = h;
    }
}

namespace {

// The replacement named by the atlas at a path; nullopt when the path holds no atlas.
std::optional<std::string> ReadAtlas(std::string_view path) {
    static std::unordered_map<std::string, std::optional<std::string>> cache;
    std::string key(path);
    std::string cacheKey = Content::Root() + "|" + key;  // tests switch content folders
    if (auto it = cache.find(cacheKey); it != cache.end()) return it->second;
    // There are three outcomes: nullopt for no atlas, an empty string for an atlas that forwards
    // nowhere, and a path for one that does. Misses are cached as well.
    std::optional<std::string> result;
    if (Prefabs::Exists(path)) {
        if (auto text = Content::ReadJsonText("resources/" + key + ".json")) {
            // With exceptions turned off, malformed text gives a discarded value, which fails
            // is_object and so counts as no atlas.
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (j.is_object() && j.contains("object") && j["object"].is_object()) {
                const auto& obj = j["object"];
                if (obj.contains("components") && obj["components"].is_array())
                    for (const auto& c : obj["components"])
                        if (c.is_object() && c.value("type", "") == "UIAtlas") {
                            auto r = c.find("replacement");
                            result = (r != c.end() && r->is_string()) ? r->get<std::string>() : "";
                        }
            }
        }
    }
    cache[cacheKey] = result;
    return result;
}

}  // namespace

bool UIAtlas::Exists(std::string_view resourcePath) { return ReadAtlas(resourcePath).has_value(); }

std::string UIAtlas::Resolve(std::string_view resourcePath) {
    std::string current(resourcePath);
    for (int hops = 0; hops < 8; ++hops) {  // a loop of replacements ends here
        auto r = ReadAtlas(current);
        // Only a missing first path gives an empty result. If A forwards to B and B holds no
        // atlas, the answer is still B.
        if (!r) return hops == 0 ? "" : current;
        if (r->empty()) return current;
        current = *r;
    }
    return current;
}

}  // namespace engine
