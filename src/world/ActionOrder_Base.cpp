/*
 * Reads action order entries from content and plays them on the character that owns the order's
 * parent object. Starting finds that character, puts it in place and launches one routine, which
 * walks through the list entry by entry. The routine's handle is kept so that a stop or restart
 * can end it. The character is told when the order starts and ends, and the component's enabled
 * flag tells Actor_Base whether the order still runs.
 */
#include "world/ActionOrder_Base.h"

#include <algorithm>

#include "core/TableData.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/scene/detail/FieldValue.h"
#include "story/UICharacter.h"
#include "world/Actor_Base.h"
#include "world/Sprite_FadeAlpha.h"

ENGINE_COMPONENT(ActionOrder_Base);

bool ReadField(const engine::FieldValue& v, ActionOrderInfo& out, engine::LoadContext& ctx) {
    if (!v.json.is_object()) {
        engine::detail::ReportBadValue(ctx, "an action order entry");
        return false;
    }
    bool ok = true;
    auto read = [&](const char* key, auto& member) {
        // A missing key leaves the member as it was. The read stands before "&& ok" so that later
        // keys are still read after one has failed.
        if (auto it = v.json.find(key); it != v.json.end()) ok = engine::ReadField(engine::FieldValue(*it), member, ctx) && ok;
    };
    read("destinationPos", out.destinationPos);
    read("chatPosition", out.chatPosition);
    read("startDelay", out.startDelay);
    read("time", out.time);
    read("messageDelay", out.messageDelay);
    read("message", out.message);
    read("startAction", out.startAction);
    read("endAction", out.endAction);
    return ok;
}

void ActionOrder_Base::Start() {
    if (actionOnStart) StartActionOrder();
}

void ActionOrder_Base::StartActionOrder() {
    // The fade starts before the parent is looked up, so it plays even for an order without a
    // character.
    if (Sprite_FadeAlpha* fade = object()->GetComponent<Sprite_FadeAlpha>()) fade->StartFade();
    engine::Object* parent = object()->parent();
    parentActor = parent ? parent->GetComponent<Actor_Base>() : nullptr;
    Actor_Base* actor = parentActor.get();
    if (!actor) return;  // an order placed outside a character has no one to move
    actor->object()->SetPosition(startPosition);
    // A restart replaces the running entries: two runs would fight over the
    // character, and the older one could no longer be stopped.
    StopRoutine(prevCo);
    prevCo = StartRoutine(IE_ActionOrder());
    actor->OnActionOrderStart();
}

void ActionOrder_Base::StopActionOrder() {
    StopRoutine(prevCo);
    if (Actor_Base* actor = parentActor.get()) actor->OnActionOrderEnd();
}

engine::Routine ActionOrder_Base::IE_ActionOrder() {
    for (size_t i = 0; i < listActionOrder.size(); ++i) {
        const ActionOrderInfo info = listActionOrder[i];  // a copy: content may edit the list meanwhile
        float t = 0;
        float d = info.time;
        Actor_Base* actor = parentActor.get();
        if (!actor) co_return;
        // The line of the move begins where the character stood before the delay, even if
        // something shifts it during the wait.
        engine::Vec2 from = actor->object()->position().xy();  // taken before the wait
        co_await engine::Wait(info.startDelay);
        // The character may be destroyed while the routine sleeps, so the handle is resolved again
        // after each wait.
        actor = parentActor.get();
        if (!actor) co_return;
        if (UICharacter::instance && TableData::instance && info.message > 0)
            UICharacter::instance->ShowChatMessage(actor, TableData::GetText(info.message), info.chatPosition,
                                                   info.messageDelay);
        if (!info.startAction.empty()) actor->PlayAnimation(info.startAction);  // empty: no state change
        // With a time of 0 the loop is skipped, which also avoids dividing by zero. With time 2, a
        // move from x 10 to x 30 has u = 0.25 after 0.5 s and stands at x 15. Capping t at d makes
        // the last step land exactly on the destination.
        while (t < d) {
            t = std::min(t + engine::Time::delta(), d);
            float u = engine::Clamp01(t / d);
            engine::Vec2 p = from + (info.destinationPos - from) * u;
            actor->object()->SetPosition({p.x, p.y, object()->position().z});
            co_await engine::NextFrame();
            actor = parentActor.get();
            if (!actor) co_return;
        }
        if (!info.endAction.empty()) actor->PlayAnimation(info.endAction);
        actor->OnActionOrderEnd();
    }
    // Marks the order as finished: Actor_Base::StopActionOrder passes over disabled orders, and
    // its StartActionOrder enables them again.
    SetEnabled(false);
}
