#pragma once
// The dialogue panel of a play scene: story lines in the talk box, as chat
// bubbles or on caption strips; dialogue chains advanced by taps on the box;
// the quests and story event codes that lines carry; the caption strips, the
// pointing mark and the screen lock. One component under the UI root, reached
// through `instance`.
#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "engine/scene/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Registry.h"
#include "engine/time/Routine.h"

namespace engine {
class Object;
class UIPanel;
}  // namespace engine
class Actor_Base;
struct NpcQuestRow;
struct QuestRow;
struct StoryRow;

class UIStory : public engine::Component {
public:
    // The scene's panel; set at creation, cleared when destroyed.
    static UIStory* instance;

    // Set in the scene.
    engine::Ref<engine::UIPanel> panel;        // the panel's own panel; nothing reads it
    engine::Ref<engine::Object> talkBoard;     // the talk box: a widget with "label", "icon", "arrow"
    engine::Ref<engine::Object> markObject;    // the pointing mark: a widget with "arrow", "left", "right"
    engine::Ref<engine::Object> questBoard;    // the NPC-quest offer board: "title", "needPoint", "tutorial"
    engine::Ref<engine::Object> captionBottom; // caption strips: a widget with "label" and "icon"
    engine::Ref<engine::Object> captionMiddle;
    engine::Ref<engine::Object> captionTop;
    engine::Ref<engine::Object> blockBoard;    // full-screen blocker of the screen lock
    engine::Ref<engine::Object> energyUseEffect;  // template of the offer's payment particle

    // Seconds since the scene loaded when the box or the mark last started to
    // show, or of the last accepted tap; taps need 0.6 s more. 0 at start.
    float closeDelay = 0;
    // What runs when the talk box closes the line it showed; replaced by every line.
    engine::Event closeCallback;
    CharacterType prevTalkCharacter = CharacterType::None;  // speaker of the last line shown
    // Story id of the line on show; 0 for a free line and once a line has ended.
    int currentStoryID = 0;
    engine::RoutineHandle prevTalkCo;     // the talk box's running fade or wait
    engine::RoutineHandle prevMarkCo;     // the pointing mark's running fade
    int prevCaptionType = 0;              // strip of the last caption: 0 bottom, 1 middle, 2 top
    engine::RoutineHandle prevClose;      // the pending timed caption close
    engine::RoutineHandle prevCaptionCo;  // the running strip fade (one for all strips)
    const NpcQuestRow* curNpcQuest = nullptr;  // the NPC quest on the offer board
    bool bQuestPreClear = false;          // a quest's pre-clear story is still to report its end
    // An offer's payment is under way, from the confirmation to the quest's
    // start: the talk box does not close meanwhile.
    bool bNpcQuestPaying = false;
    int clearingQuestID = 0;              // the quest whose pre-clear story runs

    void Awake() override;
    void OnDestroy() override;

    // --- talk box ---

    // Shows story line `storyID`, `delay` seconds plus the row's own delay
    // later. `icon` None takes the row's speaker; `skipFade` replaces the text
    // in the open box; `number` above 0 fills "{0}". `onClose` runs when the
    // line closes the chain.
    // A story id without a row ends the chain it starts (unlocking and
    // running `onClose` at once); asked for while another dialogue shows, it
    // is logged and changes nothing.
    void ShowTalk(int storyID, std::function<void()> onClose, float delay, CharacterType icon, bool skipFade,
                  int number);
    // Shows one free line of the text table, outside any chain.
    void ShowTalk(int textID, CharacterType speaker, std::function<void()> onClose, float delay, int number);
    // The tap on the talk box (bound in the scene).
    void OnTouchTalkBox();
    // The end work of a line: the next line or the chain's end, its quest, its codes, the NPC marks.
    void OnStoryEnd(int storyID, bool skipFade);
    // Plays the quest's pre-clear story and reports its end to the quest tracker once.
    void OnQuestPreClearStory(const QuestRow* quest);
    // Ends a skip-fade line without closing the box.
    void ChangeTalkBox();
    // True while the talk box is active: from its fade-in to the end of its fade-out.
    bool IsTalking() const;
    CharacterType GetPrevTalkNpcType() const { return prevTalkCharacter; }
    engine::Routine IE_ShowTalkBox(bool bShow, float delay);
    engine::Routine IE_OnStoryEnd(int storyID, float delay);

    // --- captions ---

    // Shows or hides strip `type` (0 bottom, 1 middle, 2 top; others bottom)
    // with text `textID` and, when not empty, the portrait `icon`.
    void ShowCaption(bool show, int textID, int type, std::string icon);
    // Shows a caption and hides the last shown strip `seconds` later.
    void ShowAndCloseCaption(int textID, int type, float seconds, std::string icon);
    // Hides the strip of the last caption shown.
    void CloseCaption();
    engine::Routine IE_ShowCaption(int textID, int type, float delay, std::string icon);
    engine::Routine IE_ShowCaptionBox(engine::Object* captionObject, bool bShow, float duration);

    // --- pointing mark ---

    // Fades the mark in or out and puts it over `target` (a world object)
    // plus `offset` in virtual pixels. Type 1 shows "arrow", 2 "left", 3 "right".
    void OnShowMarkFromWorld(bool show, engine::Object* target, engine::Vec2 offset, int type);
    // The same for a target that is itself a UI element.
    void OnShowMarkFromLocal(bool show, engine::Object* target, engine::Vec2 offset, int type);
    engine::Routine IE_ShowMark(bool bShow, float duration, int type);

    // --- screen lock ---

    // Raises or drops the blocker, switches the world's tap router off or on
    // and fades the HUD's menus out or in over `seconds`. Does not nest: a
    // repeated lock or unlock does nothing.
    void EnableUILock(bool lock, float seconds);
    bool IsUILock() const;

    // --- offer board ---

    // Shows the offer board's tutorial hint.
    void EnableQuestTutorial();
    // Fades the offer board in or out; hiding passes no quest.
    void OnShowNpcQuestMenu(bool show, const NpcQuestRow* quest);

    // --- NPC talk (UIStoryNpcTalk.cpp) ---

    // A tap on a townsperson: completes the quest in progress that waits for
    // it, or says its next small-talk line and opens its offer beside the box.
    void OnNpcTalk(Actor_Base* npc, float delay);
    // The board's accept button: asks whether to pay the offer's energy.
    void OnAcceptNpcQuest();
    // The yes of that question.
    void OnConfirmQuest();
    // Pays the offer with a flying particle, or refuses with a caption.
    void OnUseEnergy();
    // The payment particle arrived with the quest it paid for.
    void OnEnergyMoveComplete(const NpcQuestRow* paidQuest);
    // Starts the paid quest 2.4 s after the arrival: its story or its popup.
    engine::Routine IE_StartNewQuest(const NpcQuestRow* quest);

    static void Describe(engine::Fields& f);

private:
    void ShowMark(bool show, engine::Object* target, engine::Vec2 offset, int type, bool fromWorld);
    // A chain's end: the pending pre-clear report (true when there was one) and the unlock.
    bool EndChain(const StoryRow* last);
    void InvokeCloseCallback();
    engine::Object* CaptionStrip(int type) const;

    bool bChainShowing = false;  // a dialogue is on show: from its first line to its chain's end
};
