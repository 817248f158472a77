#pragma once
// The raccoon's forest (scene ForestRaccoon): stages Franky, Fuchsia,
// LittleFuchsia, Daisy, Edward and the ball players by the quests; its codes
// walk and bring the cast in and out, open Franky's pictures, swap the menu
// bar's buttons and run Vezez's vegetable magic; the forest rest plays the
// talk before quest 120. It also hosts the ball play of quest 151: one ball
// thrown, caught, dropped and picked up between the players. Anchors
// "Pos_01" to "Pos_51".
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "story/StoryTrigger_Base.h"

class Sprite_FadeAlpha;
namespace engine {
class Light;
class Object;
}  // namespace engine

class StoryTrigger_ForestRaccoon : public StoryTrigger_Base {
public:
    engine::Ref<engine::Object> vezezMagicEffect;      // particles and a light; off until the magic
    engine::Ref<engine::Light> sceneLight;             // tinted during the magic
    engine::Color changeColor = engine::Color::White();
    engine::Ref<engine::Object> vezezLeftHand;         // where the vegetables appear, in turn
    engine::Ref<engine::Object> vezezRightHand;
    std::vector<engine::ObjectTemplate> listVezezMagicItem;  // the vegetables, used in turn
    engine::Ref<engine::Object> festivalDeco;
    engine::AnimationCurve passCurveX;       // pace of a thrown ball by progress
    engine::AnimationCurve passCurveY;       // height of a thrown ball by progress
    engine::AnimationCurve passShadowCurve;  // drop of the ball's shadow by progress
    engine::AnimationCurve dropBallCurve;    // height of a dropped ball by progress
    engine::Ref<engine::Object> leatherBall; // the ball, with a child "Shadow"
    engine::Ref<engine::Object> ballPlayTrigger;  // shown after the opening passes
    int randomPosition = 1;  // its sign picks the next vegetable's hand
    int itemIndex = 0;       // the next vegetable template

    void OnStart() override;
    void OnRestComplete() override;
    void OnTriggerEvent(std::string code, TriggerSource source) override;
    const StoryCodeTable& Codes() const override;
    const StoryNeeds& Needs() const override;

    static void Describe(engine::Fields& f);

    // --- Vezez's magic
    engine::Routine IE_GenerateVegies();
    void GenerateMagicItem();
    engine::Routine IE_Light(engine::Color target, float duration);
    void VezezEffectEnd();

    // --- the ball play
    engine::Routine IE_BallPlayStart();
    engine::Routine IE_ThrowBall(CharacterType type, CharacterType catchType, std::string pos, engine::Vec3 offset,
                                 float startDelay, float throwDelay, float speed, float anispeed, float duration,
                                 float yForce, float receiveForce, float receiveDuration, std::string receiveAction);
    engine::Routine IE_MoveBall(engine::Vec3 destination, float duration, float yForce, CharacterType catchActor,
                                float receiveForce, float receiveDuration);
    engine::Routine IE_ReceiveAction(CharacterType target, engine::Vec3 dir, float force, float duration);
    engine::Routine IE_DropBall(CharacterType type, engine::Vec3 dir, float force, float duration, float yForce,
                                float delay);
    engine::Routine IE_PickUPBall(CharacterType type, std::string movePos, float speed, float anispeed,
                                  float pickDelay, engine::Vec3 offset);
    engine::Routine IE_PlayPosition();
    engine::Routine IE_BallGameEnd();
    engine::Routine IE_BallPlayStartPosition();

private:
    void CheckQuest_09();
    void CheckQuest_37();
    void CheckQuest_39();
    void CheckQuest_47();
    void CheckQuest_50();
    void CheckQuest_56();
    void CheckQuest_80();
    void CheckQuest_89();
    void CheckQuest_90();
    void CheckQuest_97();
    void CheckQuest_116();
    void CheckQuest_119();
    void CheckQuest_120();
    void CheckQuest_126();
    void CheckQuest_132();
    void CheckQuest_137();
    void CheckQuest_140();
    void Check_Festival();
    void CheckQuest_151();
    void CheckQuest_159();

    void OnApearFranky();
    void OnFrankyMoveMushroom();
    void OnOutLittleFuchsia();
    void OnLittleFuchsiaRunOut();
    void OnVezezMagic();
    void OnVezezMagicEnd();
    void OnShowEventUI_132();
    void SetBallDepth(float depth);
    // The players at their places for the game ("Pos_35" to "Pos_41") and the ball at "Pos_42".
    void PlaceBallPlayers();
    // A new fade on a new child of the character, started.
    Sprite_FadeAlpha* StartNewFade(CharacterType type, bool show, float startDelay, float duration);

    engine::Ref<Sprite_FadeAlpha> frankyFade;  // the fade "ApearFranky" made, reused to fade him out
};
