/*
 * Gives the fishing lesson and its shortcut at each start until quest 158 is cleared, with no
 * one-time flag, then shows the fish counter in either case if that screen exists. Codes go to the
 * base class.
 */
#include "story/scripts/StoryTrigger_StreamFishing.h"

#include <utility>

#include "engine/scene/Registry.h"
#include "screens/UIItemCount.h"

ENGINE_COMPONENT(StoryTrigger_StreamFishing);

namespace {

constexpr int kFishingQuest = 158;
constexpr int kFishingStory = 120401;
constexpr int kFish = 100105;

}  // namespace

void StoryTrigger_StreamFishing::OnStart() {
    StoryTrigger_Base::OnStart();
    if (!IsQuestClear(kFishingQuest)) {
        OnShowStroy_ID(kFishingStory, 0);
        UnlockShortcut(ShortcutType::StreamFishing, false, false);
    }
    if (UIItemCount::instance) UIItemCount::instance->ShowItemCountUI(kFish);
}

void StoryTrigger_StreamFishing::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
