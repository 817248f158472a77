// The script kit's part of the director: shared predicates, once-only
// guards, walk and placement lists, the blackout, the glide and light ramps.
#include <algorithm>
#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Math.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"

namespace {
// At this floor a one-second glide takes 20 seconds (1 / 0.05), but it does end.
constexpr float kLeastPace = 0.05f;  // a glide's slowest pace
}  // namespace

// Both ends are included; `first` above `last` gives an empty list.
std::vector<std::string> StoryAnchors(const std::string& pattern, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(engine::Format(pattern, n));
    return names;
}

// The default for a script without codes of its own; static, so the returned reference stays
// valid.
const StoryCodeTable& StoryTrigger_Base::Codes() const {
    static const StoryCodeTable none;
    return none;
}

const StoryNeeds& StoryTrigger_Base::Needs() const {
    static const StoryNeeds none;
    return none;
}

// ---------------------------------------------------------------- predicates

bool StoryTrigger_Base::IsFestivalDay() const {
    // Starts once the crossroad event is done during quest 150, not with the quest itself.
    return IsQuestProgress(150) && IsClearSpecialEvent(SpecialEventType::Quest150_CrossRoad) && !IsQuestClear(150);
}

bool StoryTrigger_Base::IsJoseAway() const {
    // Three separate spans: from clearing 51 until 52 is cleared, while 149 runs, and the festival
    // day.
    return (IsQuestClear(51) && !IsQuestClear(52)) || IsQuestProgress(149) || IsFestivalDay();
}

bool StoryTrigger_Base::IsFestivalDecoTime() const { return IsQuestClear(140) && !IsQuestClear(150); }

// Stays true while the quest is in progress; IsQuestOpen below turns false as soon as it is taken.
bool StoryTrigger_Base::IsQuestOnOffer(int questId) const { return IsQuestCanPlay(questId) && !IsQuestClear(questId); }

bool StoryTrigger_Base::IsQuestOpen(int questId) const {
    return IsQuestCanPlay(questId) && !IsQuestClearOrProgress(questId);
}

// ---------------------------------------------------------------- once-only guards

bool StoryTrigger_Base::OnceByQuestMarker(int questId, const std::string& marker) {
    // A call outside the quest leaves no marker, so coming too early does not use up the one
    // chance. The marker is written before true is returned, so the caller should run its step
    // right away.
    if (!IsQuestProgress(questId) || HasQuestEventValue(questId, marker)) return false;
    AddQuestEventValue(questId, marker);
    return true;
}

bool StoryTrigger_Base::OnceBySpecialEvent(SpecialEventType flag) {
    if (IsClearSpecialEvent(flag)) return false;
    // "Clear" here means done, not reset: this sets the flag that the test above looks for.
    ClearSpecialEvent(flag);
    return true;
}

// ---------------------------------------------------------------- lists

void StoryTrigger_Base::WalkActors(std::initializer_list<ActorWalk> walks) {
    // No walk waits for the one before it; walks that should follow one another need growing
    // delays.
    for (const ActorWalk& w : walks) MoveCharacter_Name(w.character, w.anchor, w.speed, w.delay, w.animationSpeed);
}

void StoryTrigger_Base::PlaceActors(std::initializer_list<ActorPlace> places) {
    for (const ActorPlace& p : places) SetActorPosition(p.character, p.anchor, p.state, p.onGround);
}

void StoryTrigger_Base::ShowActors(std::initializer_list<CharacterType> characters, bool show) {
    for (CharacterType c : characters) ActiveActor(c, show, false, "");
}

// ---------------------------------------------------------------- blackout, glide, light

void StoryTrigger_Base::Blackout(BlackoutTiming timing, std::function<void()> rearrange) {
    // Returns at once, while `rearrange` runs after wait plus hold, so whatever it captures must
    // last until then.
    StartRoutine(IE_Blackout(timing, std::move(rearrange)));
}

engine::Routine StoryTrigger_Base::IE_Blackout(BlackoutTiming timing, std::function<void()> rearrange) {
    co_await engine::Wait(timing.wait);
    FadeScreen(true, timing.darken, 0);
    // Counted from the start of the fade, not from full black. With the defaults the screen is
    // black for 0.25 seconds (1.5 - 1.25) before the rearrangement; a hold shorter than `darken`
    // would let the player see it.
    co_await engine::Wait(timing.hold);
    if (rearrange) rearrange();
    FadeScreen(false, timing.clear, timing.clearDelay);
}

void StoryTrigger_Base::GlideToAnchor(engine::Object* target, const std::string& anchor, GlideTiming timing) {
    engine::Object* destination = FindAnchor(anchor);
    if (!target || !destination) return;
    StartRoutine(IE_Glide(target, destination, timing));
}

// Both objects come as Refs because either may be destroyed while the routine waits; they are
// tested again after the delay.
engine::Routine StoryTrigger_Base::IE_Glide(engine::Ref<engine::Object> target, engine::Ref<engine::Object> destination,
                                            GlideTiming timing) {
    // Copied before the first wait: the caller's curves need not outlive the call.
    std::optional<engine::AnimationCurve> pace, height;
    if (timing.pace) pace = *timing.pace;
    if (timing.height) height = *timing.height;
    co_await engine::Wait(timing.delay);
    if (!target || !destination) co_return;
    // Read after the delay, so earlier moves count. The end is then fixed: an anchor that moves
    // during the flight is not followed.
    const engine::Vec3 start = target->position();
    const engine::Vec3 end = destination->position();
    const float seconds = timing.seconds;
    // Place, then advance: the loop ends without a last placing, short of the end.
    float progress = 0;
    // With `seconds` at 0 or less the body never runs, which keeps the division below sound but
    // leaves the object where it was. At 1 second and frames of 0.25 the placings are at 0, 0.25,
    // 0.5 and 0.75 of the way.
    while (progress < seconds && target) {
        const float t = progress / seconds;
        const float f = engine::Clamp01(t);
        engine::Vec3 at{start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f,
                        start.z + (end.z - start.z) * f};
        // Added on top of the straight line: a curve value of 0.5 with a lift of 2 raises the
        // object by 1 unit.
        if (height) at.y += height->Evaluate(t) * timing.lift;
        target->SetPosition(at);
        // A pace at or below 0 would hold the object for good: it creeps on instead.
        progress += engine::Time::deltaTime() * (pace ? std::max(pace->Evaluate(t), kLeastPace) : 1.0f);
        co_await engine::NextFrame();
    }
}

void StoryTrigger_Base::BlendLight(engine::Light* light, engine::Color color, float delay, float seconds) {
    // Without a light nothing starts.
    if (light) StartRoutine(UIUtility::IE_LightBlend(light, color, delay, seconds));
}
