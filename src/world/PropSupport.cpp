/*
 * Builds, pushes, sounds and removes props for the scene code. Make can return null, and Push and
 * TakeAway accept that null, so callers can chain them without a check of their own.
 */
#include "world/PropSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "world/TimeDestroyer.h"

namespace props {

engine::Object* Make(engine::Object* templ, const std::string& sprite, engine::Vec3 at) {
    if (!templ) return nullptr;
    engine::Object* prop = engine::Prefabs::Clone(templ);
    if (!prop) return nullptr;
    // Placed while still waiting for activation, so that whatever runs on activation finds the
    // prop at its final position.
    prop->SetPosition(at);
    prop->SetActive(true);
    if (auto* renderer = prop->GetComponent<engine::SpriteRenderer>(); renderer && !sprite.empty()) renderer->sprite = sprite;
    return prop;
}

void Push(engine::Object* prop, engine::Vec2 force) {
    if (auto* body = prop ? prop->GetComponent<engine::Rigidbody2D>() : nullptr) body->AddForce(force);
}

void PlayChildSound(engine::Object* prop, const std::string& name) {
    if (auto* source = engine::FindComponent<engine::AudioSource>(prop, name)) source->Play();
}

void TakeAway(engine::Object* prop, float seconds, engine::Vec2 force) {
    if (!prop) return;
    // The count is carried by a component on the prop itself, so the caller need not keep track of
    // it.
    prop->AddComponent<TimeDestroyer>()->time = seconds;
    Push(prop, force);
    PlayChildSound(prop, "EatSound");
}

}  // namespace props
