/*
 * Plays the story's dialogue lines and keeps the screen locked while a chain of them runs.
 * ShowTalk puts a line in the talk box, a caption strip or a chat bubble and locks the screen; a
 * tap or a timer ends the line, and OnStoryEnd shows the next row or lets EndChain unlock.
 * currentStoryID holds the row whose end work is still due, 0 for none, and bChainShowing is true
 * from the first line to the chain's end. Captions, the pointing mark and the offer board have
 * their own fades, but the mark shares the box's tap debounce.
 */
#include "story/UIStory.h"

#include <exception>
#include <vector>

#include "core/GameSaveData.h"
#include "core/KM_EffectSound.h"
#include "core/QuestTrigger.h"
#include "core/TableData.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/store/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/UIGameHUD.h"
#include "screens/UIQuest.h"
#include "screens/UIUtility.h"
#include "story/StoryTrigger_Base.h"
#include "story/UICharacter.h"
#include "world/InputReceiver.h"

ENGINE_COMPONENT(UIStory);

UIStory* UIStory::instance = nullptr;

namespace {

constexpr float kLockFade = 0.75f;     // seconds of the HUD menus' fade at each lock and unlock
constexpr float kBoxFade = 0.5f;       // the talk box's fade in and out
// Longer than kBoxFade on purpose of order: counted from the start of a fade, it runs out about
// 0.1 s after the fade does, so a tap does not normally cut a box that is still coming or going.
constexpr float kTapDebounce = 0.6f;   // seconds after the last stamp before a tap counts
constexpr float kNextLineDelay = 0.5f; // pause between a line's end and the next line

std::string PortraitName(CharacterType type) { return engine::ToLower(engine::EnumName(type)); }

std::string FillNumber(std::string text, int number) {
    // Zero and negative numbers mean "no number" and leave any {0} in the text as it is; callers
    // here pass -1 for that.
    if (number <= 0) return text;
    const std::string value = std::to_string(number);
    // The search goes on behind the inserted value, so inserted text is not scanned again. With
    // 12, "{0} of {0}" becomes "12 of 12".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// This and the next three helpers accept null, so a lookup that finds nothing can be passed
// straight on without a test at each call.
engine::Object* Child(engine::Object* parent, std::string_view name) { return parent ? parent->Find(name) : nullptr; }

engine::UIWidget* WidgetOf(engine::Object* o) { return o ? o->GetComponent<engine::UIWidget>() : nullptr; }

void SetWidgetAlpha(engine::Object* o, float alpha) {
    if (engine::UIWidget* w = WidgetOf(o)) w->SetAlpha(alpha);
}

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}

float SceneTime() { return engine::Time::timeSinceLevelLoad(); }

// Null can mean a row that does not exist or a table that is not there at all. ShowTalk tells the
// two apart by testing the table itself.
const StoryRow* FindStory(int storyID) {
    return TableData::instance ? TableData::instance->GetStoryFromItemID(storyID) : nullptr;
}

// Sends one code to the scene's script. A script that fails on one code
// (a bad name in it) must not cost the line the rest of its end work.
void SendStoryCode(const std::string& code) {
    StoryTrigger_Base* script = StoryTrigger_Base::instance;
    if (!script) return;
    try {
        script->OnTriggerEvent(code, TriggerSource::Story);
    } catch (const std::exception& e) {
        engine::Log::Error("Story code \"" + code + "\" failed: " + e.what());
    } catch (...) {
        engine::Log::Error("Story code \"" + code + "\" failed");
    }
}

}  // namespace

void UIStory::Describe(engine::Fields& f) {
    f("panel", &UIStory::panel);
    f("talkBoard", &UIStory::talkBoard);
    f("markObject", &UIStory::markObject);
    f("questBoard", &UIStory::questBoard);
    f("captionBottom", &UIStory::captionBottom);
    f("captionMiddle", &UIStory::captionMiddle);
    f("captionTop", &UIStory::captionTop);
    f("blockBoard", &UIStory::blockBoard);
    f("energyUseEffect", &UIStory::energyUseEffect);
    f.Method("OnTouchTalkBox", &UIStory::OnTouchTalkBox);
    f.Method("EnableQuestTutorial", &UIStory::EnableQuestTutorial);
    f.Method("OnAcceptNpcQuest", &UIStory::OnAcceptNpcQuest);
}

void UIStory::Awake() { instance = this; }

void UIStory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// --- talk box ---

void UIStory::ShowTalk(int storyID, std::function<void()> onClose, float delay, CharacterType icon, bool skipFade,
                       int number) {
    // A missing row is dealt with before any state changes. Without a table the row cannot be
    // checked, and the call goes on to lock the screen without filling in a line.
    if (TableData::instance && !TableData::instance->GetStoryFromItemID(storyID)) {
        if (bChainShowing) {
            // Another dialogue is on show: ending it would unlock the screen under its open box.
            engine::Log::Warning("Story row " + std::to_string(storyID) +
                                 " is missing; asked for while another dialogue shows, so nothing changes");
            // On this path onClose is not called, and the dialogue on show keeps its own callback.
            return;
        }
        // The chain this line starts cannot go on: it ends here, as its last
        // line would, so the screen is not left locked.
        engine::Log::Warning("Story row " + std::to_string(storyID) + " is missing; the dialogue ends");
        currentStoryID = 0;
        StopRoutine(prevTalkCo);
        // The null row tells a waiting pre-clear that its story ended without a last line. If one
        // was waiting, the quest marks are not touched here.
        bool reported = EndChain(nullptr);
        if (!reported && UICharacter::instance) UICharacter::instance->EnableEveryNpcQuestMark(true);
        // Called after the unlock, so a callback that starts another dialogue gets its own lock
        // and keeps it.
        if (onClose) onClose();
        return;
    }
    currentStoryID = storyID;
    // Ends a fade or a pending show of the previous line, which would otherwise go on changing the
    // same box under the new text.
    StopRoutine(prevTalkCo);
    bChainShowing = true;

    if (TableData::instance) {
        // Needs no null test: the check at the top has returned already if the table lacks this
        // row.
        const StoryRow* row = TableData::instance->GetStoryFromItemID(storyID);

        engine::Object* box = talkBoard.get();
        switch (row->Type) {
            case StoryType::TalkBox: {
                std::string text = FillNumber(TableData::GetText(row->TextID), number);
                if (icon == CharacterType::None) icon = row->IconType;
                const std::string portrait = PortraitName(icon);
                auto* label = engine::FindComponent<engine::UILabel>(box, "label");
                auto* sprite = engine::FindComponent<engine::UISprite>(box, "icon");
                // Compared before the name is overwritten below. When the same speaker goes on,
                // the portrait stays steady and just the text fades.
                const bool portraitChanged = sprite && sprite->spriteName != portrait;
                if (label) label->text = "[000000]" + text;
                if (sprite) {
                    sprite->spriteName = portrait;
                    if (!row->CustomIcon.empty()) sprite->spriteName = row->CustomIcon;
                }
                // The box is already up on this path, so only its contents fade and neither
                // row->Delay nor `delay` is used. The tap that led here has already stamped
                // closeDelay.
                if (skipFade) {
                    if (label) StartRoutine(UIUtility::IE_ShowWidget(true, label, false, 0, 0.4f));
                    if (sprite && portraitChanged) StartRoutine(UIUtility::IE_ShowWidget(true, sprite, false, 0, 0.15f));
                } else {
                    // The waits add up: a next line with a Delay of 1 s, shown with
                    // kNextLineDelay, appears after 1.5 s.
                    prevTalkCo = StartRoutine(IE_ShowTalkBox(true, row->Delay + delay));
                }
                prevTalkCharacter = icon;
                break;
            }
            case StoryType::ChatMessage:
                if (UICharacter::instance) {
                    UICharacter::instance->ShowChatMessage(row->IconType, TableData::GetText(row->TextID),
                                                           engine::Vec2{0, 0}, row->Delay);
                    // A chat line needs no tap. It ends by timer one second after its own delay,
                    // so a Delay of 2 s ends it at 3 s.
                    StartRoutine(IE_OnStoryEnd(row->ID, row->Delay + 1.0f));
                }
                prevTalkCharacter = icon;
                break;
            case StoryType::CaptionBottom:
            case StoryType::CaptionMiddle:
            case StoryType::CaptionTop: {
                // Gives 0 for bottom, 1 for middle and 2 for top, the numbers CaptionStrip
                // expects. This relies on the three enumerators being consecutive and in that
                // order.
                const int strip = static_cast<int>(row->Type) - static_cast<int>(StoryType::CaptionBottom);
                StartRoutine(IE_ShowCaption(row->TextID, strip, row->Delay, row->CustomIcon));
                StartRoutine(IE_OnStoryEnd(row->ID, row->Delay + 1.0f));
                prevTalkCharacter = icon;
                break;
            }
            default:
                prevTalkCharacter = icon;
                break;
        }
    }

    closeCallback.Clear();
    if (onClose) closeCallback.Add(std::move(onClose));
    EnableUILock(true, kLockFade);
    if (UICharacter::instance) UICharacter::instance->EnableEveryNpcQuestMark(false);
}

void UIStory::ShowTalk(int textID, CharacterType speaker, std::function<void()> onClose, float delay, int number) {
    // This overload shows a bare text with no story row. The 0 makes the close skip OnStoryEnd, so
    // there is no next line, quest or story code, just the unlock.
    currentStoryID = 0;
    StopRoutine(prevTalkCo);
    bChainShowing = true;
    if (TableData::instance) {
        engine::Object* box = talkBoard.get();
        if (auto* label = engine::FindComponent<engine::UILabel>(box, "label"))
            label->text = "[000000]" + FillNumber(TableData::GetText(textID), number);
        if (auto* sprite = engine::FindComponent<engine::UISprite>(box, "icon")) sprite->spriteName = PortraitName(speaker);
    }
    prevTalkCo = StartRoutine(IE_ShowTalkBox(true, delay));
    prevTalkCharacter = speaker;
    closeCallback.Clear();
    if (onClose) closeCallback.Add(std::move(onClose));
    EnableUILock(true, kLockFade);
    if (UICharacter::instance) UICharacter::instance->EnableEveryNpcQuestMark(false);
}

engine::Routine UIStory::IE_ShowTalkBox(bool bShow, float delay) {
    co_await engine::Wait(delay);  // also for 0: the box changes at the earliest in the next frame
    engine::Object* box = talkBoard.get();
    float elapsed = 0;
    if (bShow) {
        SetActive(box, true);
        SetWidgetAlpha(box, 0);
        // Stamped when the box appears and not when the line was asked for, so the debounce covers
        // the fade-in even after a long delay.
        closeDelay = SceneTime();
    } else {
        // The offer board belongs to the line being closed and starts fading out together with the
        // box.
        OnShowNpcQuestMenu(false, nullptr);
    }
    while (true) {
        co_await engine::NextFrame();
        // Read again after each wait, since the board may have gone away between frames.
        box = talkBoard.get();
        elapsed = std::min(kBoxFade, elapsed + engine::Time::deltaTime());
        if (elapsed >= kBoxFade) break;
        // At 0.2 s of the 0.5 s fade this gives 0.4 when showing and 0.6 when hiding. The end
        // values are not set here but after the loop.
        SetWidgetAlpha(box, bShow ? elapsed / kBoxFade : (kBoxFade - elapsed) / kBoxFade);
    }
    if (bShow) {
        SetWidgetAlpha(box, 1);
        co_return;
    }
    // Taken and cleared before OnStoryEnd, which may call ShowTalk and store the next line's id.
    // Clearing afterwards would wipe that id and lose the next line's end work.
    const int ended = currentStoryID;
    currentStoryID = 0;
    if (ended > 0) {
        OnStoryEnd(ended, false);
    } else {
        bChainShowing = false;
        EnableUILock(false, kLockFade);
    }
    // Comes after OnStoryEnd, which may already have started the next line. That line's fade waits
    // first, so its box is switched on after this and not hidden by it.
    SetActive(talkBoard.get(), false);
    InvokeCloseCallback();
}

// Ends the lines that run on a timer, captions and chat messages. The id travels with the routine
// because currentStoryID may belong to another line when the wait is over.
engine::Routine UIStory::IE_OnStoryEnd(int storyID, float delay) {
    co_await engine::Wait(delay);
    // The line has ended: a later close of the box must not run its end work again.
    if (currentStoryID == storyID) currentStoryID = 0;
    OnStoryEnd(storyID, false);
}

void UIStory::OnTouchTalkBox() {
    if (bNpcQuestPaying) return;  // the paid quest starts from the box; it closes it itself
    const float now = SceneTime();
    // Strictly later than the limit: with closeDelay at 10 s, taps count from just after 10.6 s.
    // Accepted taps stamp it again, so a double tap closes one line and not two.
    if (!(now > closeDelay + kTapDebounce)) return;
    closeDelay = now;
    StopRoutine(prevTalkCo);
    // Null for a bare text line, whose id is 0; such a line takes the fading close below.
    const StoryRow* row = FindStory(currentStoryID);
    if (row && row->SkipFade == 1) {
        ChangeTalkBox();
        return;
    }
    prevTalkCo = StartRoutine(IE_ShowTalkBox(false, 0));
    KM_EffectSound::PlaySound("Paper2", 0);
}

// The close without a fade: the same steps in the same order as the hiding end of IE_ShowTalkBox,
// but run within the tap and with the box left up for the next line's text.
void UIStory::ChangeTalkBox() {
    OnShowNpcQuestMenu(false, nullptr);
    const int ended = currentStoryID;
    currentStoryID = 0;
    if (ended > 0) {
        OnStoryEnd(ended, true);
    } else {
        bChainShowing = false;
        EnableUILock(false, kLockFade);
    }
    InvokeCloseCallback();
}

void UIStory::OnStoryEnd(int storyID, bool skipFade) {
    if (!GameSaveData::instance || !UIGameHUD::instance || !UIQuest::instance) return;
    const StoryRow* row = FindStory(storyID);
    if (!row) return;

    // A next id without a row ends the chain here instead of locking the screen for good.
    const bool hasNext = row->NextStoryID > 0 && FindStory(row->NextStoryID);
    if (row->NextStoryID > 0 && !hasNext)
        engine::Log::Warning("Story row " + std::to_string(row->NextStoryID) + " (next of " +
                             std::to_string(row->ID) + ") is missing; the dialogue ends");
    bool preClearEnded = false;
    if (hasNext)
        ShowTalk(row->NextStoryID, nullptr, kNextLineDelay, CharacterType::None, skipFade, -1);
    else
        preClearEnded = EndChain(row);

    // Runs for any line that names a quest, not just the last of a chain, and after the next line
    // or the unlock has been set up.
    if (row->QuestID > 0) {
        // Shown when the quest is in progress after the start, newly or already; not when refused for want of room.
        if (GameSaveData* save = GameSaveData::instance) {
            save->StartQuest(row->QuestID);
            if (save->IsPlayingQuest(row->QuestID) && UIQuest::instance)
                UIQuest::instance->OnShowQuestPopup(row->QuestID, true, 1.0f);
        }
    }

    // One code per line of the field, sent in order. They come after EndChain, so a code that
    // opens a dialogue or locks the screen is not undone by this chain's unlock.
    if (!row->StoryTrigger.empty())
        for (const std::string& code : engine::Split(row->StoryTrigger, "\n")) SendStoryCode(code);

    // Between the lines of a chain the marks stay off. They are also left alone when a pre-clear
    // story has just ended, which EndChain reports through preClearEnded.
    if (!hasNext && !preClearEnded && UICharacter::instance) UICharacter::instance->EnableEveryNpcQuestMark(true);
}

// Returns true when the chain was a quest's pre-clear story, which tells the caller to leave the
// quest marks alone. `last` is null when the chain ended on a missing row.
bool UIStory::EndChain(const StoryRow* last) {
    bChainShowing = false;
    bool preClearEnded = false;
    if (bQuestPreClear) {
        // Forgotten before the line's codes run, so a pre-clear that they
        // start for another quest is kept.
        bQuestPreClear = false;
        preClearEnded = true;
        if (QuestTrigger::instance) QuestTrigger::instance->OnPreClearStoryEnded(clearingQuestID, last);
    }
    EnableUILock(false, kLockFade);
    return preClearEnded;
}

void UIStory::OnQuestPreClearStory(const QuestRow* quest) {
    // A PreClearStory of 0 or less means the quest has none, so nothing is marked as pending.
    if (!quest || quest->PreClearStory <= 0) return;
    // A story that cannot show while another dialogue does is not waited for either.
    if (bChainShowing && !FindStory(quest->PreClearStory)) {
        engine::Log::Warning("Story row " + std::to_string(quest->PreClearStory) + " (pre-clear of quest " +
                             std::to_string(quest->ID) + ") is missing; asked for while another dialogue shows");
        return;
    }
    // Marked pending first: a story that cannot be shown then reports its end at once.
    bQuestPreClear = true;
    clearingQuestID = quest->ID;
    // With a missing row this call runs EndChain before it returns, and that uses up the two
    // fields set above. They therefore cannot be set after it.
    ShowTalk(quest->PreClearStory, nullptr, 0, CharacterType::None, false, -1);
}

// True only while the box itself is active. Captions, chat lines and the wait before a box appears
// do not count, although bChainShowing is already true for them.
bool UIStory::IsTalking() const { return talkBoard && talkBoard->activeSelf(); }

void UIStory::InvokeCloseCallback() {
    // Taken out first: a callback that shows a new line gives it its own listeners.
    engine::Event callbacks = std::move(closeCallback);
    // A moved-from object is not sure to be empty, so it is cleared explicitly before the
    // callbacks run and may add their own.
    closeCallback.Clear();
    callbacks.Invoke();
}

// --- captions ---

engine::Object* UIStory::CaptionStrip(int type) const {
    // Any number other than 1 and 2 falls to the bottom strip.
    if (type == 2) return captionTop.get();
    if (type == 1) return captionMiddle.get();
    return captionBottom.get();
}

void UIStory::ShowCaption(bool show, int textID, int type, std::string icon) {
    // Remembered so that CloseCaption, which takes no arguments, closes the strip used last.
    prevCaptionType = type;
    StopRoutine(prevCaptionCo);
    engine::Object* strip = CaptionStrip(type);
    if (!strip) return;
    prevCaptionCo = StartRoutine(IE_ShowCaptionBox(strip, show, kBoxFade));
    if (!show) {
        // The icon goes at once while the text fades with the strip. This also means a later
        // caption without an icon does not bring back the old one.
        SetActive(Child(strip, "icon"), false);
        return;
    }
    if (!TableData::instance) return;
    if (auto* label = engine::FindComponent<engine::UILabel>(strip, "label")) label->text = TableData::GetText(textID);
    if (!icon.empty()) {
        engine::Object* iconObject = Child(strip, "icon");
        SetActive(iconObject, true);
        UIUtility::ApplyIconAndAtlas(iconObject ? iconObject->GetComponent<engine::UISprite>() : nullptr, icon);
    }
}

void UIStory::ShowAndCloseCaption(int textID, int type, float seconds, std::string icon) {
    ShowCaption(true, textID, type, std::move(icon));
    // Drops the previous caption's timer, which would otherwise close this one early. With two 3 s
    // captions at 0 s and 2 s, the second stays until 5 s and is not cut at 3 s.
    StopRoutine(prevClose);
    prevClose = StartRoutine(UIUtility::IE_DelayedEvent([this] { CloseCaption(); }, seconds));
}

void UIStory::CloseCaption() { ShowCaption(false, 0, prevCaptionType, ""); }

// The icon is taken by value because the routine outlives the call; a reference to the caller's
// string could dangle after the wait.
engine::Routine UIStory::IE_ShowCaption(int textID, int type, float delay, std::string icon) {
    co_await engine::Wait(delay);
    ShowCaption(true, textID, type, icon);
}

engine::Routine UIStory::IE_ShowCaptionBox(engine::Object* captionObject, bool bShow, float duration) {
    engine::Ref<engine::Object> strip(captionObject);
    float elapsed = 0;
    if (bShow) {
        SetActive(strip, true);
        // Hiding ends by switching the strip off without setting its alpha to 0, so showing has to
        // start from 0 itself or the old alpha would flash for a frame.
        SetWidgetAlpha(strip, 0);
    }
    while (true) {
        co_await engine::NextFrame();
        elapsed = std::min(duration, elapsed + engine::Time::deltaTime());
        if (elapsed >= duration) break;
        SetWidgetAlpha(strip, bShow ? elapsed / duration : (duration - elapsed) / duration);
    }
    if (bShow)
        SetWidgetAlpha(strip, 1);
    else
        SetActive(strip, false);
}

// --- pointing mark ---

void UIStory::OnShowMarkFromWorld(bool show, engine::Object* target, engine::Vec2 offset, int type) {
    ShowMark(show, target, offset, type, true);
}

void UIStory::OnShowMarkFromLocal(bool show, engine::Object* target, engine::Vec2 offset, int type) {
    ShowMark(show, target, offset, type, false);
}

void UIStory::ShowMark(bool show, engine::Object* target, engine::Vec2 offset, int type, bool fromWorld) {
    StopRoutine(prevMarkCo);
    // Started before the checks below, so hiding works without a target or a camera; those are
    // needed only for placing the mark.
    prevMarkCo = StartRoutine(IE_ShowMark(show, kBoxFade, type));
    engine::Object* mark = markObject.get();
    engine::Camera* mainCamera = engine::Camera::main();
    engine::UICamera* uiCamera = mark ? engine::UICamera::ForObject(mark) : nullptr;
    if (!mark || !target || !mainCamera || !uiCamera || !uiCamera->camera()) return;
    engine::Vec3 place = target->position();
    // A world target is seen by the main camera, so its position goes through screen coordinates
    // into the UI camera's space. A UI target is already in that space and is used as it is.
    if (fromWorld) place = uiCamera->ScreenToWorld(mainCamera->WorldToScreenPoint(place).xy());
    // The mark keeps its own z, so following a target does not change its depth.
    mark->SetPosition({place.x, place.y, mark->position().z});
    // Added after the placement and in local units, so the offset is measured in the mark's parent
    // space and not in world units.
    mark->localPosition.x += offset.x;
    mark->localPosition.y += offset.y;
}

engine::Routine UIStory::IE_ShowMark(bool bShow, float duration, int type) {
    engine::Ref<engine::Object> mark = markObject;
    float elapsed = 0;
    if (bShow) {
        SetActive(mark, true);
        // Type 1 shows the arrow, 2 the left and 3 the right pointer; with any other number all
        // three are off.
        SetActive(Child(mark, "arrow"), type == 1);
        SetActive(Child(mark, "left"), type == 2);
        SetActive(Child(mark, "right"), type == 3);
        SetWidgetAlpha(mark, 0);
        // The same stamp the talk box uses, so a mark that appears also holds back taps on the box
        // for 0.6 s.
        closeDelay = SceneTime();
    }
    while (true) {
        co_await engine::NextFrame();
        elapsed = std::min(duration, elapsed + engine::Time::deltaTime());
        if (elapsed >= duration) break;
        SetWidgetAlpha(mark, bShow ? elapsed / duration : (duration - elapsed) / duration);
    }
    if (bShow)
        SetWidgetAlpha(mark, 1);
    else
        SetActive(mark, false);
}

// --- screen lock ---

void UIStory::EnableUILock(bool lock, float seconds) {
    engine::Object* blocker = blockBoard.get();
    if (!blocker) {
        engine::Log::Error("UIStory has no blockBoard: the screen lock cannot show");
        return;
    }
    // The blocker's active state is the lock itself and is not counted: one unlock ends any number
    // of locks. Returning early when nothing changes keeps the HUD menus from fading again at each
    // line of a chain.
    if (blocker->activeSelf() == lock) return;
    blocker->SetActive(lock);
    if (InputReceiver::instance) InputReceiver::instance->SetEnabled(!lock);
    if (UIGameHUD::instance) UIGameHUD::instance->MenuButtonAlpha(lock ? 0.0f : 1.0f, seconds, 0.0f, true);
}

bool UIStory::IsUILock() const { return blockBoard && blockBoard->activeSelf(); }

// --- offer board ---

void UIStory::EnableQuestTutorial() {
    SetActive(Child(questBoard, "tutorial"), true);
    // Hidden while the tutorial is up; OnShowNpcQuestMenu switches it on again when the board is
    // hidden.
    SetActive(Child(talkBoard, "arrow"), false);
}

void UIStory::OnShowNpcQuestMenu(bool show, const NpcQuestRow* quest) {
    if (engine::UIWidget* board = WidgetOf(questBoard)) StartRoutine(UIUtility::IE_ShowWidget(show, board, false, 0, 0.5f));
    // Closing calls pass a null quest, so the labels keep their old text while the board fades
    // out.
    if (quest && TableData::instance) {
        if (const QuestRow* row = TableData::instance->GetQuestFromID(quest->QuestID)) {
            if (auto* title = engine::FindComponent<engine::UILabel>(questBoard, "title"))
                title->text = TableData::GetText(row->Name);
            if (auto* price = engine::FindComponent<engine::UILabel>(questBoard, "needPoint"))
                price->text = std::to_string(quest->NeedEnergy);
        }
    }
    // Follows each call, so hiding the board with null also forgets the offer.
    curNpcQuest = quest;
    if (!show) {
        engine::Object* arrow = Child(talkBoard, "arrow");
        if (arrow && !arrow->activeSelf()) arrow->SetActive(true);
    }
}
