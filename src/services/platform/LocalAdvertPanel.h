#pragma once
// The local stand-in's advert on screen: a plain full-screen panel over
// everything, with its own UI root and camera, kept across scene loads. It
// closes on a tap (after a short guard) or by itself.
#include <functional>

namespace engine {
class Object;
}

namespace LocalAdvertPanel {

// Puts the panel up; `onClose` runs once when it closes. Returns the panel's
// root, or nullptr without a running engine.
engine::Object* Open(float closeAfterSeconds, std::function<void()> onClose);

}  // namespace LocalAdvertPanel
