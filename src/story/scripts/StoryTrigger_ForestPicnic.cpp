/*
 * Opens one fixed story as soon as the base class has started, with no quest check, and leaves
 * trigger codes to the base class.
 */
#include "story/scripts/StoryTrigger_ForestPicnic.h"

#include <utility>

#include "engine/scene/Registry.h"

ENGINE_COMPONENT(StoryTrigger_ForestPicnic);

namespace {
constexpr int kPicnicStory = 110740;
}  // namespace

void StoryTrigger_ForestPicnic::OnStart() {
    StoryTrigger_Base::OnStart();
    OnShowStroy_ID(kPicnicStory, 0);
}

void StoryTrigger_ForestPicnic::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}
