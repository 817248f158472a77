/*
 * Turns a pointer release into a world point and walks the colliders found there until one uses up
 * the tap. Update holds the gates, RouteTap chooses by layer, and SelectCharacter tells the
 * character screen and the actor. Pick-up and walk orders go to Actor_Base::curSelectedActor, so
 * without a selection those layers are passed over.
 */
#include "world/InputReceiver.h"

#include <string_view>
#include <vector>

#include "core/KM_EffectSound.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/base/Handle.h"
#include "engine/base/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/physics/Physics2D.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/Actor_Base.h"
#include "world/TouchObject.h"
#include "world/TouchTrigger.h"

ENGINE_COMPONENT(InputReceiver);

InputReceiver* InputReceiver::instance = nullptr;

namespace {

bool IsLayer(const engine::Object* o, std::string_view layerName) {
    int index = engine::Layers::IndexOf(layerName);
    // A negative index, for a name that is no layer, counts as no match.
    return index >= 0 && o->layer == index;
}

}  // namespace

void InputReceiver::Initialize() { instance = this; }

// Also at creation, so screens that switch the router find it however it was made.
void InputReceiver::Awake() { instance = this; }

void InputReceiver::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputReceiver::Update() {
    if (skipThisFrame) {
        // Cleared before the pointer is looked at, so the flag costs exactly one step whether or
        // not a release falls in it.
        skipThisFrame = false;
        return;
    }
    if (enableObjectTouch) return;
    if (!engine::Input::PointerUp()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vec2 screen = engine::Input::PointerPosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    RouteTap({world.x, world.y});
}

void InputReceiver::RouteTap(engine::Vec2 point) {
    // Weak handles: a handler further up the list may switch off or remove what lies behind.
    std::vector<engine::Ref<engine::Collider2D>> hits;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(point)) hits.emplace_back(c);

    for (const engine::Ref<engine::Collider2D>& ref : hits) {
        engine::Collider2D* collider = ref.get();
        if (!collider) continue;
        engine::Object* o = collider->object();
        // Read anew for every hit, since a handler that ran earlier in this loop may have changed
        // the selection.
        Actor_Base* selected = Actor_Base::curSelectedActor.get();

        // A character uses up the tap even when SelectCharacter turns it down, so the ground
        // behind it gets no walk order.
        if (IsLayer(o, "MainActor") || IsLayer(o, "AnimalActor")) {
            SelectCharacter(o);
            return;
        }
        // With talk switched off the loop goes on to what lies behind, such as the ground, and the
        // selected character may walk there. With talk on, the tap ends here even if the object
        // has no Actor_Base.
        if (IsLayer(o, "NPCActor") && enableNpcTalk) {
            if (Actor_Base* actor = o->GetComponent<Actor_Base>()) {
                KM_EffectSound::PlaySound("Paper", 0);
                if (UIStory::instance) UIStory::instance->OnNpcTalk(actor, 0.0f);
            }
            return;
        }
        if (IsLayer(o, "PickObject") && selected) {
            selected->OrderPickUpObject(o);
            return;
        }
        if (IsLayer(o, "TouchObject")) {
            if (TouchObject* gatherable = o->GetComponent<TouchObject>()) gatherable->OnTouchObject();
            continue;  // gathering does not end the tap
        }
        if (IsLayer(o, "BackGround") && selected) {
            selected->OnInputMoveCharacter({point.x, point.y, 0});
            return;
        }
        if (IsLayer(o, "TouchTrigger")) {
            // An object on this layer without the component does not end the tap; the next
            // collider gets its turn.
            if (TouchTrigger* zone = o->GetComponent<TouchTrigger>()) {
                zone->OnTouchEvent();
                return;
            }
        }
    }
}

void InputReceiver::SelectCharacter(engine::Object* hit) {
    Actor_Base* actor = hit->GetComponent<Actor_Base>();
    if (!actor || !actor->canSelected) return;
    // Compared before the calls below, which may change the selection. Tapping the selected
    // character again is silent but still makes both calls.
    if (actor != Actor_Base::curSelectedActor.get()) KM_EffectSound::PlaySound("Click01", 0);
    if (UICharacter::instance) UICharacter::instance->OnSelectedCharacter(actor);
    actor->OnSelected();
}
