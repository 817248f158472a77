#include "world/FirePlaceTrigger.h"

#include "core/KM_GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "world/LightBlender.h"

ENGINE_COMPONENT(FirePlaceTrigger);

void FirePlaceTrigger::ToggleFirePlace() {
    // Rain alone keeps the fire as it is; wind and heavy rain do not.
    if (KM_GameManager::instance && KM_GameManager::instance->GetCurrentWeather() == WeatherType::Rain) return;
    engine::Object* fire = fireObject.get();
    isEnable = !isEnable;
    if (!fire) return;
    if (auto* sound = fire->GetComponent<engine::AudioSource>()) isEnable ? sound->Play() : sound->Stop();
    for (LightBlender* blender : fire->GetComponentsInChildren<LightBlender>(true)) {
        if (isEnable) blender->object()->SetActive(true);
        // A light under a switched-off fire object is dark already and cannot fade.
        if (blender->object()->activeInHierarchy()) blender->SetEnable(isEnable);
    }
}
