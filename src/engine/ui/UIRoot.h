#pragma once
// The root of a user interface: maps a virtual screen `manualHeight` pixels
// high (720) to two world units, so widget positions are virtual pixels and
// the UI camera's view (orthographic size 1) shows the whole virtual screen.
#include "engine/scene/Component.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"

namespace engine {

class UIRoot : public Component {
public:
    int manualHeight = 720;   // virtual pixels across the view's height

    // The virtual screen in virtual pixels: manualHeight high, as wide as the
    // UI camera's viewport allows (1280 for a 16:9 viewport).
    Vec2 virtualSize() const;
    // World units per virtual pixel (2 / manualHeight).
    float pixelSize() const { return manualHeight > 0 ? 2.0f / manualHeight : 1.0f; }

    // The root above `o` (or `o` itself), or nullptr.
    static UIRoot* Find(const Object* o);

    void Awake() override { ApplyScale(); }
    void LateUpdate() override { ApplyScale(); }
    void ApplyScale();

    static void Describe(Fields& f) { f("manualHeight", &UIRoot::manualHeight); }
};

}  // namespace engine
