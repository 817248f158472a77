#pragma once
// What the field mini-games share: the hunger band that decides big catches,
// the percentage roll, granting a catch, throwing a prop and the field actors'
// quick idle motions.
#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/base/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
}
class Actor_Base;

namespace world {

// Hunger bands of a catch: hunger 70 counts as low here (the energy grants
// draw the line at 70 itself).
enum class CatchBand { Low, Middle, High };

// Low: 70 or less; Middle: 71 to 159; High: 160 or more.
CatchBand CatchBandOf(int hunger);
// The band of the save's current hunger; Low without the save manager.
CatchBand CurrentCatchBand();

// A whole number from 0 to 99.
int Roll();

// Rolls once and answers whether the catch is big: the roll lies below
// `middlePercent` in the middle band or below `highPercent` in the high band;
// never in the low band (the roll is drawn all the same).
bool RollBigCatch(int middlePercent, int highPercent);

// One catch: shows the pick-up label (no icon) at `at` with `offset` and adds
// `count` of the item to the save. Only when both the save manager and the
// label pool exist; false, with nothing done, otherwise.
bool GrantCatch(engine::Object* at, engine::Vec3 offset, int itemId, int count);

// The achievement steps of a catch and, for a big one, the quest tracker's
// report (when the tracker exists).
void CountCatch(AchievementType achievement, int steps, IngredientType bigCatch = IngredientType::None);

// A line of the text table over the first character of `type`, when the
// character overlay exists.
void SayLine(CharacterType type, int textId, engine::Vec2 offset);

// 10 forest energy flown from `source` by the HUD, when the HUD exists.
void GrantFieldEnergy(engine::Object* source);

// A copy of the template at `templatePath`, put at `at` and pushed once by
// `force` and `torque` through its 2D rigid body (when it has one). Null when
// the template is missing.
engine::Object* ThrowProp(const std::string& templatePath, engine::Vec3 at, engine::Vec2 force, float torque);

// A potato thrower's prop: created at `at`, pushed by `force` (y × 1.1 for a
// special prop, which is heavier) and a torque of -10 to 9.
void ThrowPotatoProp(const std::string& templatePath, engine::Vec3 at, engine::Vec2 force, bool special);

// Where a thrower's props start: its throw point, or the thrower itself
// when the scene gives none.
engine::Vec3 ThrowPoint(const engine::Object* throwTransform, const engine::Object* thrower);

// Plays the audio source on the child `childName` of `o`, when there is one.
void PlayChildSound(engine::Object* o, const char* childName);
// Plays the audio source on `o` itself, when there is one.
void PlayOwnSound(engine::Object* o);

// The field actors' idle: `timer` grows by the frame time; once it reaches
// `period` the actor plays "Idle_{0:00}" with a number from 1 to `motions`
// when it stands in "Idle_Stop", and the timer restarts either way.
void IdleMotionStep(Actor_Base& actor, float& timer, float period, int motions);

// A thrower's timed loop: wait a random time, wait (frame by frame) for the
// ready state, play the throw state, wait the wind-up, throw with a random
// force, play the child "ThrowingSound", and again.
struct ThrowLoop {
    float minWait = 0, maxWait = 0;  // seconds between two throws
    const char* readyState = "Idle_Stop";  // the thrower throws only from this state
    const char* throwState = "";
    float windUp = 0;                // seconds from the throw state to the prop leaving
    int minForceX = 0, maxForceX = 0;  // whole numbers, both bounds included
    int minForceY = 0, maxForceY = 0;
};
// Runs the loop for `thrower` (which owns the routine); `idleTimer`, when
// given, restarts at each throw; `throwProp` gets the drawn force.
engine::Routine IE_ThrowLoop(Actor_Base* thrower, ThrowLoop loop, float* idleTimer,
                             std::function<void(engine::Vec2)> throwProp);

}  // namespace world
