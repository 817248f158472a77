#pragma once
// The village entrance (scene VillageEnter): the first arrival of the tour
// (on to the square), Jack and little Fuchsia's ball game, Joy, Coco after
// the picnic, Voza's NPC form, the festival and a line after the ending. Its
// codes walk the heroes and Baron's group, pass the ball with Vezez, show
// the food on the table, the decorations and a light rain. Anchors "Pos_01"
// to "Pos_31", props "Food_ColdNudle" and "Food_TomatoEgg".
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"
#include "world/Effect_FestivalDeco.h"



class StoryTrigger_VillageEnter : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> leatherBall;       // the ball, with a 2D body and a depth mover
    engine::AnimationCurve passCurveX;             // a flight's pace by progress (1 = real time)
    engine::AnimationCurve passCurveY;             // a flight's height by progress, times its lift
    engine::Ref<engine::Object> festivalDeco;      // root of the decorations; may be unset
    engine::Ref<Effect_FestivalDeco> decoEffect;   // their staged appearance; may be unset

    void OnStart() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    engine::Routine IE_BallPlay();
    engine::Routine IE_BallPlay2();
    engine::Routine IE_BallPlay3();
    // `type` walks to `movePos` (raised by `yPos`) after `delay`; the ball
    // leaves for `destination` `moveDelay` later, whether or not it arrived.
    engine::Routine IE_KickBall(CharacterType type, std::string movePos, std::string destination, float delay,
                                float moveDelay, float flyingTime, float yForce, float moveSpeed, float yPos);
    // The ball's flight to `destination`; it rests on the last frame's spot.
    engine::Routine IE_MoveBall(engine::Ref<engine::Object> destination, float duration, float yForce);

    static void Describe(engine::Fields& f) {
        f("leatherBall", &StoryTrigger_VillageEnter::leatherBall);
        f("passCurveX", &StoryTrigger_VillageEnter::passCurveX);
        f("passCurveY", &StoryTrigger_VillageEnter::passCurveY);
        f("festivalDeco", &StoryTrigger_VillageEnter::festivalDeco);
        f("decoEffect", &StoryTrigger_VillageEnter::decoEffect);
    }

private:
    void CheckQuest23();
    void CheckQuest50();
    void CheckQuest71();
    void CheckQuest83();
    void CheckQuest123();
    void CheckQuest143();
    void CheckQuest_150_AfterEnding();

    // The body stops simulating and the depth mover stops: only flights move it now.
    // The start's dialogues, asked for in rule order once every rule ran; the
    // walk-on's change to the square waits for the last of them to close.
    void AskStartStory(int storyId);
    void ShowStartStories();
    engine::Routine IE_HeldChange();
    std::vector<int> startStories;
    bool bWalkOn = false;

    void BallToScriptedFlight();
    void OnVezezBall();
    void FadeFood(bool show);
};
