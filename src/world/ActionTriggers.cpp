/*
 * Turns scene events into single actions, each method making a short call to a shared service or
 * to components on its own object. The service instances and particle systems are checked before
 * use, so a scene without them simply shows no effect. Only the scene change keeps state between
 * calls.
 */
#include "world/ActionTriggers.h"

#include "core/GameLoader.h"
#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/TableData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "screens/UIUtility.h"
#include "services/GooglePlayServiceManager.h"
#include "story/UICharacter.h"
#include "world/SceneCamera.h"

ENGINE_COMPONENT(AchievementTrigger);
ENGINE_COMPONENT(CameraShakeTrigger);
ENGINE_COMPONENT(ChatTrigger);
ENGINE_COMPONENT(EffectTrigger);
ENGINE_COMPONENT(FlowerTrigger);
ENGINE_COMPONENT(ItemDescTrigger);
ENGINE_COMPONENT(SceneChange_Trigger);

void AchievementTrigger::OnTriggerAchievement() { GooglePlayServiceManager::IncreamentAchievement(type, value); }

void CameraShakeTrigger::StartShake() {
    if (SceneCamera::instance) SceneCamera::instance->CameraShake(0.35f, delay, intencity, "CameraShake", false, true);
}

void ChatTrigger::ShowChatMessage() {
    if (UICharacter::instance) UICharacter::instance->ShowChatMessage(type, TableData::GetText(chatID), {0, 0}, 0);
}

void EffectTrigger::StartAllEffect() {
    if (auto* particles = object()->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

void EffectTrigger::StopAllEffect() {
    if (auto* particles = object()->GetComponent<engine::ParticleSystem>()) particles->Stop(true);
}

void FlowerTrigger::ActiveFlower() {
    for (engine::SpriteRenderer* flower : object()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        flower->object()->SetActive(true);
}

void FlowerTrigger::EnableFlower() {
    // Each renderer gets its own routine, so the flowers fade side by side. The routines belong to
    // this trigger, not to the flowers.
    for (engine::SpriteRenderer* flower : object()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        StartRoutine(UIUtility::IE_RendererAll(true, flower->object(), 1, 3, true));
}

void ItemDescTrigger::ShowItemDesc() {
    if (!TableData::instance || !TableData::instance->GetItemDataFromID(itemiD)) return;
    // The item-info screen opens on the row here once the game has that screen.
}

void SceneChange_Trigger::OnChangeScene() {
    const GameSaveData* save = GameSaveData::instance;
    // Every refusal returns before the sound and the flag, so a try at a locked shortcut is silent
    // and costs nothing. After a pass the flag blocks further raises while the change is under
    // way. Content can also set the flag, which keeps the trigger shut from the start.
    if (bTrigger || !save || !save->IsUnlockShorcut(needShortcut)) return;
    KM_EffectSound::PlaySound(SoundName, 0);
    if (GameLoader::instance) GameLoader::instance->ChangeScene(targetSceneType, 0.6f, false);
    bTrigger = true;
}
