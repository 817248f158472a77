#pragma once
// Draws one named sprite at its object's transform, tinted by a colour and
// by its material's "_Color". Sprites without art are drawn as placeholders.
#include <string>

#include "engine/render/Material.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;            // sprite name in content/art/ ("" draws nothing)
    Color color = Color::White();  // tint with alpha, multiplied with the material colour
    bool flipX = false;            // mirror left-right without touching the transform
    bool flipY = false;            // mirror up-down

    static void Describe(Fields& f);
};

}  // namespace engine
