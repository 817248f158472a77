/*
 * Adds to an angle kept in curRotation, so a stopped wheel holds its position and later turns on
 * from there.
 */
#include "world/CartWheelRotator.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

ENGINE_COMPONENT(CartWheelRotator);

void CartWheelRotator::Update() {
    if (!bUpdate) return;
    curRotation.z += speed * engine::Time::delta();
    object()->localEulerAngles = curRotation;
}
