/*
 * Switches the bean's collider on after a delay, then turns contacts into an outcome: rest on the
 * ground, a ride with a grant in the cart, or the loss of that grant. Update sets physicsEnabled,
 * which the underside branch requires. Both cart branches share bCatch, so a grant is tried at
 * most once.
 */
#include "world/FlyingBean.h"

#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "world/DepthMover.h"
#include "world/FieldCatch.h"
#include "world/TimeDestroyer.h"

ENGINE_COMPONENT(FlyingBean);

namespace {

constexpr float kColliderOnAfter = 0.85f;    // seconds clear of the plant before it can touch anything
constexpr float kSecondsLeftInCart = 2;
constexpr engine::Vec3 kLabelOffset{-10, 80, 0};
constexpr int kBean = 100106;
constexpr int kTomato = 100111;

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

void FlyingBean::Update() {
    elapsedTime += engine::Time::delta();
    if (physicsEnabled || elapsedTime <= kColliderOnAfter) return;
    if (auto* collider = object()->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
    // Set even when no collider was found, so the lookup above is not repeated every frame.
    physicsEnabled = true;
}

void FlyingBean::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || !collision.object) return;
    engine::Object* other = collision.object;
    if (Contains(other->name, "PhysicsGround")) {
        if (auto* depth = object()->GetComponent<DepthMover>()) depth->additionalDepth = -0.15f;
        if (auto* body = object()->GetComponent<engine::Rigidbody2D>()) body->Sleep();
        bFloor = true;
    } else if (other->name == "CartCollider") {
        object()->SetParent(other, true);  // rides in the cart
        if (auto* destroyer = object()->GetComponent<TimeDestroyer>()) destroyer->ChangeLeftTime(kSecondsLeftInCart);
        object()->SetLayerByName("Physics_Middle");
        // A repeated contact, or one after the underside was struck, still parents the bean to the
        // cart and changes its time left, but ends here without a grant.
        if (bCatch) return;
        bCatch = true;
        const std::string& name = object()->name;
        if (Contains(name, "FlyingBeanBig")) {
            // The achievement count follows only a grant that returned true, and by the same
            // amount: 3 for a big bean, 1 for an ordinary one. Tomatoes are granted without being
            // counted.
            if (world::GrantCatch(object(), kLabelOffset, kBean, 3))
                world::CountCatch(AchievementType::Bean_100, 3, IngredientType::Bean);
        } else if (Contains(name, "FlyingTomato")) {
            world::GrantCatch(object(), kLabelOffset, kTomato, 2);
        } else if (world::GrantCatch(object(), kLabelOffset, kBean, 1)) {
            world::CountCatch(AchievementType::Bean_100, 1);
        }
    } else if (other->name == "CartCollider bottom" && physicsEnabled) {
        bCatch = true;
    }
}
