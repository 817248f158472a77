/*
 * Holds no logic, only the engine's component macro for two cart classes.
 */
#include "world/Actor_CartDrive.h"
#include "world/CartWheelRotator.h"

ENGINE_COMPONENT(Actor_CartDrive);
ENGINE_COMPONENT(CartWheelRotator);
