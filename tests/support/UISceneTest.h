#pragma once
// A bare UI scene for widget tests: a UI root with its camera at 1280x720, so
// that one virtual pixel is one screen pixel and the root's origin is the
// screen's centre, with helpers to build widgets and to drag the pointer.
#include <string>

#include "engine/base/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIWidget.h"
#include "support/EngineTest.h"

namespace test {

class UISceneTest : public EngineTest {
protected:
    engine::Object* root = nullptr;

    void SetUp() override {
        ASSERT_TRUE(LoadScene(R"({"objects": [
            {"name": "UI Root", "layer": "UI", "components": [{"type": "UIRoot"}], "children": [
              {"name": "Camera", "layer": "UI", "position": [0, 0, -10],
               "components": [{"type": "Camera", "orthographicSize": 1, "cullingMask": ["UI"]}, {"type": "UICamera"}]}]}
        ]})"));
        root = engine.Find("UI Root");
    }
    // An object on the UI layer under `parent` (default the root).
    engine::Object* Child(const std::string& name, engine::Object* parent = nullptr, engine::Vec3 pos = {}) {
        engine::Object* o = Make(name, parent ? parent : root);
        o->SetLayerByName("UI");
        o->localPosition = pos;
        return o;
    }
    // A plain widget that takes taps.
    engine::UIWidget* Widget(const std::string& name, engine::Object* parent, engine::Vec3 pos, int w, int h) {
        auto* widget = Child(name, parent, pos)->AddComponent<engine::UIWidget>();
        widget->width = w;
        widget->height = h;
        widget->collider = true;
        return widget;
    }
    static engine::Vec2 ScreenOf(float x, float y) { return {640 + x, 360 + y}; }
    // Presses at `from`, moves to `to` in `steps` frames and releases there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        engine::Input::InjectPointer(engine::Input::PointerEvent::Press, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectPointer(engine::Input::PointerEvent::Move, from + (to - from) * (float(i) / steps));
            Step();
        }
        engine::Input::InjectPointer(engine::Input::PointerEvent::Release, to);
        Step();
    }
};

}  // namespace test
