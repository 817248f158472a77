/*
 * Builds a UI tree of its own, far from the game's scene, whose background is also the close
 * button. The button and a timed post share one `close` closure: the first to run destroys the
 * tree and calls `onClose`, and the other finds the shared flag set and does nothing.
 */
#include "services/platform/LocalAdvertPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/platform/MainThreadAnswer.h"

namespace {

constexpr float kTapGuard = 0.5f;           // seconds before a tap may close it
constexpr int kDepth = 10000;               // above every panel of the game
constexpr float kCameraDepth = 1000;        // drawn after every camera of the game
const engine::Vec3 kFarAway{0, 10000, 0};   // out of sight of the game's own cameras

// Sets the layer on the new object itself, because the panel's camera draws only the "UI" layer; a
// part left off it would not be seen.
engine::Object* UIChild(engine::Engine& e, const std::string& name, engine::Object* parent) {
    engine::Object* o = e.CreateObject(name, parent);
    o->SetLayerByName("UI");
    return o;
}

engine::UILabel* AddLabel(engine::Object* o, const std::string& text, int size) {
    auto* label = o->AddComponent<engine::UILabel>();
    label->text = text;
    label->fontSize = size;
    label->width = 900;
    label->height = size * 2;
    label->depth = 2;
    label->color = engine::Color::White();
    return label;
}

}  // namespace

engine::Object* LocalAdvertPanel::Open(float closeAfterSeconds, std::function<void()> onClose) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    engine::Object* root = e->CreateObject("Local Advert");
    root->SetLayerByName("UI");
    root->localPosition = kFarAway;
    root->AddComponent<engine::UIRoot>();
    e->KeepAcrossLoads(root);

    engine::Object* cameraObject = UIChild(*e, "Camera", root);
    cameraObject->localPosition = {0, 0, -500};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 1;
    camera->depth = kCameraDepth;
    camera->cullingMask = engine::Layers::Mask({"UI"});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    cameraObject->AddComponent<engine::UICamera>();

    engine::Object* panelObject = UIChild(*e, "Panel", root);
    panelObject->AddComponent<engine::UIPanel>()->depth = kDepth;

    engine::Object* screen = UIChild(*e, "Screen", panelObject);
    auto* background = screen->AddComponent<engine::UISprite>();
    background->spriteName = "screen_black";
    background->width = 4000;
    background->height = 4000;
    background->collider = true;
    background->color = {0.1f, 0.1f, 0.12f, 1};
    auto* button = screen->AddComponent<engine::UIButton>();

    engine::Object* title = UIChild(*e, "Title", panelObject);
    title->localPosition = {0, 40, 0};
    AddLabel(title, "advert", 64);
    engine::Object* hint = UIChild(*e, "Hint", panelObject);
    hint->localPosition = {0, -60, 0};
    AddLabel(hint, "Tap to close", 28);

    // One close, by tap or by time, whichever comes first.
    auto closed = std::make_shared<bool>(false);
    engine::Ref<engine::Object> self(root);
    // The button and the timer hold separate copies of this lambda, so the flag sits behind a
    // shared pointer; with a plain bool in each copy, `onClose` could run twice. It is set before
    // the destroy and the callback, so a call from inside either does nothing.
    auto close = [closed, self, onClose = std::move(onClose)] {
        if (*closed) return;
        *closed = true;
        // The root may be gone already; `onClose` still runs, so the caller gets its answer.
        if (engine::Engine* now = engine::Engine::Current(); now && self) now->Destroy(self.get());
        if (onClose) onClose();
    };
    const double opened = e->time;
    // A tap within the guard is dropped, not kept for later. Opened at 10.0 with 4 seconds to run:
    // a tap at 10.3 does nothing, one at 10.5 closes, and without a tap the timer closes at 14.0.
    button->onClick.Add([close, opened] {
        engine::Engine* now = engine::Engine::Current();
        if (now && now->time - opened >= kTapGuard) close();
    });
    platform::PostAfter(closeAfterSeconds, close);
    return root;
}
