#pragma once
// Small one-action components that scene events raise (as a rule a tap
// zone's): an achievement step, a camera shake, a chat bubble, particles, the
// flowers' fade-in, the item info and a scene change behind a shortcut.
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

// Adds steps to an achievement of the game-services account.
class AchievementTrigger : public engine::Component {
public:
    AchievementType type{};
    int value = 0;  // steps

    void OnTriggerAchievement();

    static void Describe(engine::Fields& f) {
        f("type", &AchievementTrigger::type);
        f("value", &AchievementTrigger::value);
        f.Method("OnTriggerAchievement", &AchievementTrigger::OnTriggerAchievement);
    }
};

// One short shake of the scene camera along the curve list's "CameraShake".
class CameraShakeTrigger : public engine::Component {
public:
    float intencity = 1;  // height factor of the shake
    float delay = 0;      // seconds before it starts

    void StartShake();

    static void Describe(engine::Fields& f) {
        f("intencity", &CameraShakeTrigger::intencity);
        f("delay", &CameraShakeTrigger::delay);
        f.Method("StartShake", &CameraShakeTrigger::StartShake);
    }
};

// The first character of a type says a text in its chat bubble at once.
class ChatTrigger : public engine::Component {
public:
    int chatID = 0;  // text id
    CharacterType type = CharacterType::None;

    void ShowChatMessage();

    static void Describe(engine::Fields& f) {
        f("chatID", &ChatTrigger::chatID);
        f("type", &ChatTrigger::type);
        f.Method("ShowChatMessage", &ChatTrigger::ShowChatMessage);
    }
};

// Plays or stops the particle system on its own object, with its children's.
class EffectTrigger : public engine::Component {
public:
    void StartAllEffect();
    void StopAllEffect();

    static void Describe(engine::Fields& f) {
        f.Method("StartAllEffect", &EffectTrigger::StartAllEffect);
        f.Method("StopAllEffect", &EffectTrigger::StopAllEffect);
    }
};

// The flowers under its object: switched on, or faded in.
class FlowerTrigger : public engine::Component {
public:
    // Activates the object of every sprite renderer below, inactive ones included.
    void ActiveFlower();
    // The same, each fading in from transparent over 3 s after 1 s.
    void EnableFlower();

    static void Describe(engine::Fields& f) {
        f.Method("ActiveFlower", &FlowerTrigger::ActiveFlower);
        f.Method("EnableFlower", &FlowerTrigger::EnableFlower);
    }
};

// Opens the item-info screen on an item.
class ItemDescTrigger : public engine::Component {
public:
    int itemiD = 0;

    void ShowItemDesc();

    static void Describe(engine::Fields& f) {
        f("itemiD", &ItemDescTrigger::itemiD);
        f.Method("ShowItemDesc", &ItemDescTrigger::ShowItemDesc);
    }
};

// Changes scene once, with its sound, when its shortcut is unlocked; a locked
// shortcut leaves it ready for another try.
class SceneChange_Trigger : public engine::Component {
public:
    SceneType targetSceneType = SceneType::None;
    ShortcutType needShortcut = ShortcutType::None;
    std::string SoundName;  // sound-effect player's sound played as the change starts
    bool bTrigger = false;  // the change was made; later raises do nothing

    void OnChangeScene();

    static void Describe(engine::Fields& f) {
        f("targetSceneType", &SceneChange_Trigger::targetSceneType);
        f("needShortcut", &SceneChange_Trigger::needShortcut);
        f("SoundName", &SceneChange_Trigger::SoundName);
        f("bTrigger", &SceneChange_Trigger::bTrigger);
        f.Method("OnChangeScene", &SceneChange_Trigger::OnChangeScene);
    }
};
