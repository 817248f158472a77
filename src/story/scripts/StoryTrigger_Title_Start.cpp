/*
 * Leads a new game through its opening as a chain of codes. OnStart shows the intro and takes back
 * a first quest left from an earlier run; after that each code handler sets up or ends one guided
 * step. A step that waits for a tap puts up an arrow mark and a caption, and the handler of that
 * tap takes both down and asks for the next dialogue. The two tap zones are scene references
 * shared by the showing and the hiding handler, which must name the same zone and caption.
 */
#include "story/scripts/StoryTrigger_Title_Start.h"

#include <utility>

#include "core/GameSaveData.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Object.h"
#include "screens/UIGameHUD.h"
#include "story/UIEventScene.h"
#include "world/Actor_Base.h"

ENGINE_COMPONENT(StoryTrigger_Title_Start);

namespace {

using C = CharacterType;

constexpr int kFirstQuest = 1;
constexpr int kWakeUpStory = 100001;
constexpr int kBerrySeenStory = 100006;
constexpr int kBerryTastedStory = 100008;
constexpr int kTapGroundCaption = 100005;
constexpr int kTapBerryCaption = 100007;
constexpr int kForestButtonCaption = 100009;
constexpr int kBottom = 0;
constexpr int kArrow = 1;
constexpr float kVozaWalkSpeed = 1.2f;
const engine::Vec2 kOnGround{0, 0};
const engine::Vec2 kOverBerry{0, 100};  // virtual pixels above the berry
constexpr const char* kEntryOrder = "Order_EnterLeft";

}  // namespace

void StoryTrigger_Title_Start::OnStart() {
    StoryTrigger_Base::OnStart();
    if (UIEventScene::instance) UIEventScene::instance->OnShowIntro();
    // A new game begun again from the title: the first quest comes again from the opening.
    if (IsQuestClearOrProgress(kFirstQuest) && GameSaveData::instance) {
        GameSaveData::instance->CancelQuest(kFirstQuest, true);
        // Refreshed after the quest is cancelled, so that the HUD does not go on showing it.
        if (UIGameHUD::instance) UIGameHUD::instance->RefreshQuest(false);
    }
}

void StoryTrigger_Title_Start::OnTriggerEvent(std::string code, TriggerSource source) {
    StoryTrigger_Base::OnTriggerEvent(std::move(code), source);
}

const StoryCodeTable& StoryTrigger_Title_Start::Codes() const {
    static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_Title_Start>({
        {"TouchIntro", &StoryTrigger_Title_Start::OnTouchIntro},
        {"Fruits", &StoryTrigger_Title_Start::OnFruits},
        {"OnTouchGround", &StoryTrigger_Title_Start::OnTouchGround},
        {"OnShowTouchBerry", &StoryTrigger_Title_Start::OnShowTouchBerry},
        {"OnTouchBerry", &StoryTrigger_Title_Start::OnTouchBerry},
        {"Next", &StoryTrigger_Title_Start::OnNext},
    });
    return table;
}

const StoryNeeds& StoryTrigger_Title_Start::Needs() const {
    static const StoryNeeds needs = [] {
        StoryNeeds n;
        n.characters = {C::Vezez, C::Voza};
        // StartActionOrder in OnTouchIntro looks for this child by name, so both heroes must carry
        // it.
        n.characterChildren = {{C::Voza, kEntryOrder, ""}, {C::Vezez, kEntryOrder, ""}};
        return n;
    }();
    return needs;
}

void StoryTrigger_Title_Start::OnTouchIntro() {
    for (C type : {C::Voza, C::Vezez})
        if (Actor_Base* actor = GetActorByType(type)) actor->StartActionOrder(kEntryOrder);
    // Both heroes start walking in at once; the 4 s give them time to arrive before the dialogue.
    OnShowStroy_ID(kWakeUpStory, 4.0f);
}

void StoryTrigger_Title_Start::OnFruits() {
    OnShowMark(true, groundTrigger.get(), kOnGround, 0, true, kArrow);
    OnShowCaption(true, kTapGroundCaption, 0.5f, kBottom);
}

void StoryTrigger_Title_Start::OnTouchGround() {
    OnShowMark(false, groundTrigger.get(), kOnGround, 0, true, kArrow);
    // Voza goes to the zone's own position, not to the point tapped. The dialogue below comes 1.5
    // s later by the clock, whether or not the walk has ended.
    if (groundTrigger) MoveCharacter(C::Voza, groundTrigger->position(), kVozaWalkSpeed, 0);
    OnShowCaption(false, kTapGroundCaption, 0.5f, kBottom);
    OnShowStroy_ID(kBerrySeenStory, 1.5f);
}

void StoryTrigger_Title_Start::OnShowTouchBerry() {
    // The arrow comes after 0.5 s and the caption after 1 s, but the berry can be tapped at once,
    // as the collider below is switched on without a delay.
    OnShowMark(true, fruitTrigger.get(), kOverBerry, 0.5f, true, kArrow);
    OnShowCaption(true, kTapBerryCaption, 1.0f, kBottom);
    // Covers both a zone that is not set and a zone without a box collider; the step then shows
    // its caption only.
    if (auto* collider = fruitTrigger ? fruitTrigger->GetComponent<engine::BoxCollider2D>() : nullptr)
        collider->SetEnabled(true);
}

void StoryTrigger_Title_Start::OnTouchBerry() {
    OnShowMark(false, fruitTrigger.get(), kOverBerry, 0.1f, true, kArrow);
    OnShowCaption(false, kTapBerryCaption, 0, kBottom);
    OnShowStroy_ID(kBerryTastedStory, 2.0f);
}

void StoryTrigger_Title_Start::OnNext() {
    OnShowCaption(true, kForestButtonCaption, 1.0f, kBottom);
    // Last step of the chain: it opens the way to the forest, and no further dialogue is asked for
    // here.
    UnlockShortcut(ShortcutType::ForestTrees, true, true);
}
