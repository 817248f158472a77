#pragma once
// The overlay that follows the scene's characters: one element per character
// with its chat bubble, NPC quest mark, quest-clear mark and selection arrow,
// kept over the character after every update; the ambient chatter; and the
// switch of the NPC quest marks. One component under the UI root, reached
// through `instance`.
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

class Actor_Base;
namespace engine {
class Object;
class UILabel;
}  // namespace engine

// The overlay element of one character.
struct ActorUIElement {
    engine::Ref<Actor_Base> actor;
    engine::Ref<engine::Object> uiObject;  // clone of the template
    engine::Ref<engine::UILabel> uiLabel;  // the bubble: the clone's child "labelObject"
    engine::Vec2 systemOffset;             // virtual pixels added to every bubble's place; default (0, 0)
};

class UICharacter : public engine::Component {
public:
    // The scene's overlay; set at creation, cleared when destroyed.
    static UICharacter* instance;

    // Template of an element, hidden at creation; children "labelObject"
    // (a label with its tween), "questMark", "questClearMark", "arrowObject".
    engine::Ref<engine::Object> baseObject;
    std::vector<ActorUIElement> listElement;  // in order of creation
    engine::RoutineHandle co_chat;            // the running ambient chatter
    bool bEnableChatMessage = true;           // ambient chatter allowed
    bool bNpcMarkShow = true;                 // NPC quest marks switched on
    bool bShutDownNpcMark = false;            // marks off for the rest of the scene

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Adds an element for a character that entered the scene.
    void OnAddCharacter(Actor_Base* actor);
    // Drops the first element of that character; its object stays where it is.
    void OnRemoveCharacter(Actor_Base* actor);

    // A bubble over the character after `delay` seconds (always at least a
    // frame), at `offset` plus the element's own offset, in virtual pixels.
    virtual void ShowChatMessage(Actor_Base* actor, std::string text, engine::Vec2 offset, float delay);
    // The same over the first element whose character has that type.
    void ShowChatMessage(CharacterType type, std::string text, engine::Vec2 offset, float delay);
    // The character plays `state` at once; the bubble follows after `delay`.
    void ShowChatMessageAndMotion(CharacterType type, std::string text, engine::Vec2 offset, float delay,
                                  std::string state);
    // The element offset of the first element of that type whose character still exists.
    void SetActorLabelOffset(CharacterType type, engine::Vec2 offset);
    // Empties and hides the character's bubble and puts it back at (0, 0, 0).
    void ClearChatMessage(Actor_Base* actor);
    // True while the character's bubble label is active.
    bool IsRunningMessage(Actor_Base* actor) const;

    // Starts the ambient chatter when allowed.
    void StartChatMessage();
    // Allows or forbids the chatter; allowing restarts it from the beginning.
    void ActiveChatMessage(bool on);
    // One turn of the ambient chatter in scene `scene`: a random character
    // present says a random line that its scene and the quests allow, unless
    // the screen is locked or its bubble is still showing.
    void ChatTurn(SceneType scene);

    // Refreshes every element's marks (not in the title scene or while switched off).
    void UpdateQuest();
    // Refreshes one townsperson's quest and quest-clear marks.
    void UpdateNpcQuest(Actor_Base* actor);
    // Fades the character's quest mark in or out over 1 s after `delay` seconds.
    void ShowNpcQuestMark(Actor_Base* actor, bool show, float delay);
    // Fades the character's quest-clear mark in or out over 0.5 s.
    void ShowNpcQuestClearMark(Actor_Base* actor, bool show);
    // The marks' switch; ignored while shut down or when already in that state.
    void EnableEveryNpcQuestMark(bool on);
    // With true the marks go off and stay off for the rest of the scene; false lifts that.
    void ShutDownNpcMark(bool off);
    bool IsEnableNpcMark() const { return bNpcMarkShow; }
    // Shows or hides every element of that type.
    void ShowElement(CharacterType type, bool show);
    // Shows the character's selection arrow.
    void OnSelectedCharacter(Actor_Base* actor);

    // One bubble; the ambient chatter.
    engine::Routine IE_ChatMessage(Actor_Base* actor, std::string message, engine::Vec2 chatPosition, float delay);
    engine::Routine IE_ChatMessage();

    static void Describe(engine::Fields& f) { f("baseObject", &UICharacter::baseObject); }

private:
    ActorUIElement* FindElement(const Actor_Base* actor);
    ActorUIElement* FindElement(CharacterType type);
};
