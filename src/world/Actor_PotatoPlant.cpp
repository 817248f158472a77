#include "world/Actor_PotatoPlant.h"

#include "world/FieldCatch.h"

// Passes each late update to the shared idle step, with idleElapsedTime as its timer.
ENGINE_COMPONENT(Actor_PotatoPlant);

void Actor_PotatoPlant::OnLateUpdate() { world::IdleMotionStep(*this, idleElapsedTime, 1, 2); }
