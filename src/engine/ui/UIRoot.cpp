/*
 * Gives the interface its virtual screen size from the height setting and the camera's aspect, and
 * scales the root object so that everything below it can be placed in virtual pixels.
 */
#include "engine/ui/UIRoot.h"

#include "engine/scene/Object.h"
#include "engine/ui/UICamera.h"

namespace engine {

ENGINE_COMPONENT(UIRoot);

Vec2 UIRoot::virtualSize() const {
    float h = static_cast<float>(manualHeight > 0 ? manualHeight : 720);
    float aspect = 16.0f / 9.0f;
    if (UICamera* cam = UICamera::ForObject(object())) aspect = cam->ViewportAspect();
    return {h * aspect, h};
}

UIRoot* UIRoot::Find(const Object* o) {
    return o ? o->GetComponentInParent<UIRoot>() : nullptr;
}

void UIRoot::ApplyScale() {
    float s = pixelSize();
    object()->localScale = {s, s, s};
}

}  // namespace engine
