#include "world/Actor_Base.h"

ENGINE_COMPONENT(Actor_Base);

engine::Ref<Actor_Base> Actor_Base::curSelectedActor;
