/*
 * Drives the tweens that sit on the component's own object, so that scene events can play, reverse
 * or rewind them by method name. The simple operations pass straight to UITweener, while
 * TweenAndActivate also ties the object's activity to the playback. UITweenReactivator is the
 * fixed variant: it rewinds at each enabling and has no setting.
 */
#include "screens/UITweenTrigger.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/Tween.h"
#include "screens/UIUtility.h"

ENGINE_COMPONENT(UITweenTrigger);
ENGINE_COMPONENT(UITweenReactivator);

void UITweenTrigger::Describe(engine::Fields& f) {
    f("startType", &UITweenTrigger::startType);
    f.Method("PlayFoward", &UITweenTrigger::PlayFoward);
    f.Method("PlayBack", &UITweenTrigger::PlayBack);
    f.Method("RewindTweenAll", &UITweenTrigger::RewindTweenAll);
    f.Method("ResetToBeginning", &UITweenTrigger::ResetToBeginning);
    f.Method("ActivateGameObject", &UITweenTrigger::ActivateGameObject);
    f.Method("DeactivateGameObject", &UITweenTrigger::DeactivateGameObject);
}

void UITweenTrigger::OnEnable() {
    if (startType == TweenStartType::RewindOnStart) RewindTweenAll();
}

void UITweenTrigger::PlayFoward() { engine::UITweener::PlayAll(object(), true); }
void UITweenTrigger::PlayBack() { engine::UITweener::PlayAll(object(), false); }
void UITweenTrigger::RewindTweenAll() { engine::UITweener::RewindAll(object()); }
void UITweenTrigger::ResetToBeginning() { engine::UITweener::ResetAll(object()); }
void UITweenTrigger::ActivateGameObject() { object()->SetActive(true); }
void UITweenTrigger::DeactivateGameObject() { object()->SetActive(false); }

void UITweenTrigger::TweenAndActivate(bool forward, bool activate) {
    if (forward && activate) object()->SetActive(true);
    float longest = 0;
    for (engine::UITweener* t : engine::UITweener::AllOn(object())) {
        t->Play(forward);
        // Tweens run side by side, so the longest one counts, not the sum: 0.2 + 0.5 and 0.0 + 0.6
        // give 0.7.
        longest = std::max(longest, t->delay + t->duration);
    }
    // An object that is already inactive needs no delayed switch-off. With no tweens the wait is 0
    // and the object goes off at the next frame.
    if (activate && !forward && object()->activeInHierarchy()) {
        engine::Object* self = object();
        StartRoutine(UIUtility::IE_DelayedEvent([self] { self->SetActive(false); }, longest));
    }
}

void UITweenReactivator::OnEnable() { engine::UITweener::RewindAll(object()); }
