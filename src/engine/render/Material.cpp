/*
 * Finds a material's colours by searching its name list in order, and reads materials from JSON
 * over the values they already hold. Each nested value goes to the ReadField overload for its
 * type, and one flag gathers the failures. Keys absent from the content leave their fields
 * unchanged.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/detail/FieldValue.h"

namespace engine {

bool Material::HasProperty(std::string_view name) const {
    for (const auto& [n, c] : colors)
        if (n == name) return true;
    return false;
}

Color Material::GetColor(std::string_view name) const {
    for (const auto& [n, c] : colors)
        if (n == name) return c;
    return Color::White();
}

void Material::SetColor(std::string_view name, Color c) {
    for (auto& [n, value] : colors)
        if (n == name) {
            value = c;
            return;
        }
    Log::Warning("material has no colour property \"" + std::string(name) + "\"");
}

bool ReadField(const FieldValue& v, Material& out, LoadContext& ctx) {
    const auto& j = v.json;
    if (!j.is_object()) {
        detail::ReportBadValue(ctx, "a material {\"colors\", \"renderQueue\", \"mainTextureOffset\", \"mainTexture\"}");
        return false;
    }
    bool ok = true;
    if (auto it = j.find("colors"); it != j.end()) {
        if (!it->is_object()) {
            detail::ReportBadValue(ctx, "material colours {\"_Color\": [r, g, b, a]}");
            ok = false;
        } else {
            // Replaces the defaults instead of merging: if the content names only "_TintColor",
            // then "_Color" is gone, color() gives white and setting it merely logs.
            out.colors.clear();
            for (auto c = it->begin(); c != it->end(); ++c) {
                Color value;
                if (ReadField(FieldValue(c.value()), value, ctx)) out.colors.emplace_back(c.key(), value);
                else ok = false;
            }
        }
    }
    // The read stands left of && so that it runs even after an earlier failure. A false result can
    // therefore come with some fields already changed.
    if (auto it = j.find("renderQueue"); it != j.end()) ok = ReadField(FieldValue(*it), out.renderQueue, ctx) && ok;
    if (auto it = j.find("mainTextureOffset"); it != j.end())
        ok = ReadField(FieldValue(*it), out.mainTextureOffset, ctx) && ok;
    if (auto it = j.find("mainTexture"); it != j.end()) ok = ReadField(FieldValue(*it), out.mainTexture, ctx) && ok;
    return ok;
}

void Renderer::Describe(Fields& f) {
    f("material", &Renderer::material);
    f("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
