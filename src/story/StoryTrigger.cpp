/*
 * Opens one dialogue chain after a delay: each call starts a routine that checks for the story
 * panel and the row, locks the screen, waits, and hands the row to the panel.
 */
#include "story/StoryTrigger.h"

#include <string>

#include "core/TableData.h"
#include "engine/base/Log.h"
#include "story/UIStory.h"

ENGINE_COMPONENT(StoryTrigger);

namespace {
constexpr float kLockFade = 0.75f;
}

void StoryTrigger::ShowStroy() { StartRoutine(IE_ShowTalk()); }

engine::Routine StoryTrigger::IE_ShowTalk() {
    if (!UIStory::instance) co_return;
    // Known before the lock: a chain that cannot start would never release it.
    if (!TableData::instance || !TableData::instance->GetStoryFromItemID(storyID)) {
        engine::Log::Warning("StoryTrigger on \"" + object()->name + "\": story row " + std::to_string(storyID) +
                             " is missing; no dialogue starts");
        co_return;
    }
    UIStory::instance->EnableUILock(true, kLockFade);
    co_await engine::Wait(startDelay);
    // The panel is looked up again because it may be gone after the wait.
    if (UIStory::instance) UIStory::instance->ShowTalk(storyID, nullptr, 0, CharacterType::None, false, -1);
}
