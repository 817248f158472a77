#pragma once
// Materials and the base of every drawn component. A material holds named
// colour properties (a sprite's "_Color", a particle's "_TintColor"), a render
// queue and a texture offset; each renderer owns its own copy.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/base/Math.h"

namespace engine {

class FieldValue;
class LoadContext;
class Fields;

struct Material {
    // Colour properties by name, in content order. Only the listed names exist.
    std::vector<std::pair<std::string, Color>> colors{{"_Color", Color::White()}};
    int renderQueue = 3000;        // draw order between materials: lower first (3000: transparent)
    Vec2 mainTextureOffset;        // texture shift, in texture widths and heights
    std::string mainTexture;       // picture name in content/art/ for meshes ("": the object's name)

    bool HasProperty(std::string_view name) const;
    // The colour of that property; white when the material has none.
    Color GetColor(std::string_view name) const;
    // Sets the property; a name the material lacks is logged and ignored,
    // as its shader would not read it.
    void SetColor(std::string_view name, Color c);
    // The "_Color" property.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
};

// Content: {"colors": {"_TintColor": [r, g, b, a]}, "renderQueue": 3000, "mainTextureOffset": [x, y],
// "mainTexture": "Water"};
// a material given with "colors" has exactly those properties.
bool ReadField(const FieldValue& v, Material& out, LoadContext& ctx);

// Anything drawn: sprites, lines, particles, meshes. Disabled renderers draw nothing.
class Renderer : public Component {
public:
    Material material;             // this renderer's own material
    int sortingOrder = 0;          // within equal depth: higher draws on top

    static void Describe(Fields& f);
};

}  // namespace engine
