#include "screens/UIItemGet.h"

#include "engine/Registry.h"

ENGINE_COMPONENT(UIItemGet);

UIItemGet* UIItemGet::instance = nullptr;

void UIItemGet::Awake() { instance = this; }

void UIItemGet::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIItemGet::OnItemGet(engine::Object*, int, int, engine::Vec3, bool) {}
void UIItemGet::OnWoodGet(engine::Object*, int, engine::Vec3) {}
