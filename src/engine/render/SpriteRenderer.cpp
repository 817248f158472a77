/*
 * Registers the sprite component and lists its content fields after the material and sorting order
 * inherited from Renderer.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("sprite", &SpriteRenderer::sprite);
    f("color", &SpriteRenderer::color);
    f("flipX", &SpriteRenderer::flipX);
    f("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
