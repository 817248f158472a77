/*
 * Zeroes the body's velocity before the push, so the launch doesn't depend on how fast the body
 * came in.
 */
#include "world/BallPhysics.h"

#include "core/KM_EffectSound.h"
#include "engine/physics/Rigidbody2D.h"

ENGINE_COMPONENT(BallPhysics);

void BallPhysics::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* body = collision.rigidbody;
    if (!body) return;
    body->SetVelocity({0, 0});
    body->AddForce(startPower);
    KM_EffectSound::PlaySound("Ball", 0);
}
