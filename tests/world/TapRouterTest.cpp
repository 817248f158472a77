// The tap router: which of the colliders under a finger lift decides the tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "story/UICharacter.h"
#include "story/UIStory.h"
#include "world/TapTestSupport.h"
#include "world/TouchObject.h"
#include "world/TouchTrigger.h"

namespace {

using taptest::ProbeActor;

// Drives taps through an InputReceiver in a small world of box colliders and checks which
// character, pick-up, gatherable or zone responded. Characters and zones append to the shared
// `log`, while gatherables only set a flag on themselves, so Outcome merges both into one string.
// The table test runs many collider stacks through that path; the other tests cover walk
// coordinates, sounds, locks, the skip flag and the receiver's static instance. Selecting a
// character through OnSelected also writes to `log`, so tests that compare the whole log clear it
// after the selection.
class TapRouter : public taptest::TapWorld {
protected:
    TapRouter() {
        // Its box is 1 wide, so it spans x from -5.5 to -4.5 and stays out of the stacks built at
        // the origin.
        vezez = Character("Vezez", "MainActor", {-5, 0, 0});  // away from the tapped point
    }

    // What the tap did: the characters' and zones' calls in order, then the gatherables taken.
    std::string Outcome(engine::Object* root) {
        // Works on a copy, so `log` itself stays as the tap left it. Gatherables come last
        // whatever the real order: a mushroom gathered in front of the ground still reads
        // "Vezez:walk, gathered Mushroom".
        std::vector<std::string> parts = log;
        for (TouchObject* g : root->GetComponentsInChildren<TouchObject>(true))
            if (g->bTouched) parts.push_back("gathered " + g->object()->name);
        std::string out;
        for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
        return out;
    }

    ProbeActor* vezez = nullptr;
};

// What lies under the point, front-most (smallest z) first.
struct Layered {
    // Becomes the object's name, and so the prefix of its entry in the expected text, as in
    // "Door:fired".
    const char* name;
    const char* layer;
    const char* role;  // "actor", "locked actor", "gatherable", "zone" or "" for a bare collider
};

TEST_F(TapRouter, RoutesByLayerInHitOrder) {
    struct Case {
        const char* what;
        std::vector<Layered> under;
        // Whether Vezez is the selected character when the tap lands; the walk and pick-up cases
        // depend on it.
        bool selected;
        bool npcTalk;
        // The exact text Outcome must return; empty means that nothing responded.
        const char* expected;
    };
    // Read together, the cases give the rule for going on to the next hit. A gatherable is taken
    // and the search continues. Characters, zones and townspeople with NPC talk on end it, and so
    // do the ground and pick-ups while someone is selected. With no selection, ground and pick-ups
    // are passed over, which is why a zone behind the ground can then fire.
    const Case cases[] = {
        {"ground walks the selected character", {{"Ground", "BackGround", ""}}, true, true, "Vezez:walk"},
        {"ground without a selection does nothing", {{"Ground", "BackGround", ""}}, false, true, ""},
        {"a pick-up in front of the ground", {{"Basket", "PickObject", ""}, {"Ground", "BackGround", ""}}, true, true,
         "Vezez:pick Basket"},
        {"a pick-up without a selection is passed over", {{"Basket", "PickObject", ""}, {"Ground", "BackGround", ""}},
         false, true, ""},
        {"a gatherable in front is gathered and the walk follows",
         {{"Mushroom", "TouchObject", "gatherable"}, {"Ground", "BackGround", ""}}, true, true,
         "Vezez:walk, gathered Mushroom"},
        {"a gatherable behind the ground is not reached",
         {{"Ground", "BackGround", ""}, {"Mushroom", "TouchObject", "gatherable"}}, true, true, "Vezez:walk"},
        {"two gatherables in front are both gathered",
         {{"Mushroom", "TouchObject", "gatherable"}, {"Branch", "TouchObject", "gatherable"}, {"Ground", "BackGround", ""}},
         false, true, "gathered Mushroom, gathered Branch"},
        {"a character in front is selected, not walked to",
         {{"Voza", "MainActor", "actor"}, {"Ground", "BackGround", ""}}, true, true, "Voza:selected"},
        {"an animal is selected", {{"Dog", "AnimalActor", "actor"}}, false, true, "Dog:selected"},
        {"an unselectable character ends the tap with nothing done",
         {{"Voza", "MainActor", "locked actor"}, {"Mushroom", "TouchObject", "gatherable"}, {"Ground", "BackGround", ""}},
         true, true, ""},
        {"a main-actor collider without a character ends the tap",
         {{"Statue", "MainActor", ""}, {"Ground", "BackGround", ""}}, true, true, ""},
        {"a townsperson ends the tap while NPC talk is on",
         {{"Ruby", "NPCActor", "actor"}, {"Ground", "BackGround", ""}}, true, true, ""},
        {"an NPC collider without a character still ends the tap",
         {{"Sign", "NPCActor", ""}, {"Ground", "BackGround", ""}}, true, true, ""},
        {"a townsperson is passed over while NPC talk is off",
         {{"Ruby", "NPCActor", "actor"}, {"Ground", "BackGround", ""}}, true, false, "Vezez:walk"},
        {"a tap zone in front of the ground fires", {{"Door", "TouchTrigger", "zone"}, {"Ground", "BackGround", ""}},
         true, true, "Door:fired"},
        {"a tap zone behind the ground is not reached with a selection",
         {{"Ground", "BackGround", ""}, {"Door", "TouchTrigger", "zone"}}, true, true, "Vezez:walk"},
        {"a tap zone behind the ground fires without a selection",
         {{"Ground", "BackGround", ""}, {"Door", "TouchTrigger", "zone"}}, false, true, "Door:fired"},
        {"a tap-zone collider without a zone is passed over",
         {{"Door", "TouchTrigger", ""}, {"Ground", "BackGround", ""}}, true, true, "Vezez:walk"},
        {"other layers are passed over", {{"Cloud", "Default", ""}, {"Ground", "BackGround", ""}}, true, true,
         "Vezez:walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One parent per case lets Outcome look only at this case's gatherables and lets a single
        // Destroy remove the whole stack. Vezez is outside it and survives from case to case.
        engine::Object* root = Make("Case");
        float z = 0;
        for (const Layered& l : c.under) {
            std::string role = l.role;
            if (role == "actor" || role == "locked actor") {
                ProbeActor* a = Character(l.name, l.layer, {0, 0, z}, root);
                a->canSelected = role == "actor";
            } else {
                // A 2 by 2 box centred on x = 0, y = 0 covers the tapped point, so only z and the
                // layer tell the stacked objects apart.
                engine::Object* o = Box(l.name, l.layer, {0, 0, z}, {2, 2}, root);
                if (role == "gatherable") o->AddComponent<TouchObject>();
                if (role == "zone") {
                    // The callback outlives this loop pass, so it captures its own copy of the
                    // name.
                    std::string name = l.name;
                    o->AddComponent<TouchTrigger>()->triggerEvent.Add([this, name] { log.push_back(name + ":fired"); });
                }
            }
            // List position becomes depth: the first entry gets z = 0, the next 1, then 2. The
            // camera sits at z = -10, so earlier entries are nearer to it.
            z += 1;
        }
        // Set directly rather than through OnSelected, and set in every case, because the
        // selection is static and would otherwise carry over from the case before.
        Actor_Base::curSelectedActor = c.selected ? vezez : nullptr;
        router->enableNpcTalk = c.npcTalk;
        log.clear();

        TapAt({0, 0});
        EXPECT_EQ(Outcome(root), c.expected);

        engine::Destroy(root);
        // Lets the destruction finish before the next case puts new colliders at the same point.
        Step();
    }
}

TEST_F(TapRouter, WalksToTheTappedPoint) {
    Box("Ground", "BackGround", {0, 0, 5}, {20, 10});
    vezez->OnSelected();
    // ScreenOf turns this into pixel (790, 285), so the checks below cover the conversion back to
    // world units.
    TapAt({1.5f, -0.75f});
    // Looks only at the last entry, since OnSelected above has already logged "Vezez:selected".
    ASSERT_EQ(log.back(), "Vezez:walk");
    EXPECT_NEAR(vezez->lastWalk.x, 1.5f, 1e-4f);
    EXPECT_NEAR(vezez->lastWalk.y, -0.75f, 1e-4f);
    // The walk target lies on z = 0 although the ground that was hit is at z = 5.
    EXPECT_EQ(vezez->lastWalk.z, 0.0f);
}

TEST_F(TapRouter, SelectingAgainCallsTheCharacterAndShowsTheArrowAgain) {
    ProbeActor* voza = Character("Voza", "MainActor", {0, 0, 0});
    engine::Object* overlayObject = Make("CharacterOverlay");
    auto* overlay = overlayObject->AddComponent<UICharacter>();
    engine::Object* element = Make("Element", overlayObject);
    // Starts hidden, so the first check can pass only if the tap showed the arrow.
    Make("arrowObject", element)->SetActive(false);
    overlay->baseObject = element;
    overlay->OnAddCharacter(voza);
    engine::Object* arrow = overlay->listElement.at(0).uiObject->Find("arrowObject");

    TapAt({0, 0});
    EXPECT_TRUE(arrow->activeSelf());
    // Hidden by hand, so that the second tap must show it again even though Voza is already the
    // selected character.
    arrow->SetActive(false);
    TapAt({0, 0});
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"Voza:selected", "Voza:selected"}));
    EXPECT_EQ(Actor_Base::curSelectedActor.get(), voza);
}

TEST_F(TapRouter, SoundsOfSelectionAndTalk) {
    SoundPlayer({"Click01", "Paper"});
    Character("Voza", "MainActor", {0, 0, 0});
    Character("Ruby", "NPCActor", {3, 0, 0});
    Box("Sign", "NPCActor", {-3, 0, 0});
    TapAt({0, 0});
    // SoundsPlayed empties the record as it reads, so each check sees only the sounds since the
    // previous one.
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Click01"});
    TapAt({0, 0});
    EXPECT_TRUE(SoundsPlayed().empty()) << "no click for the character already selected";
    TapAt({3, 0});
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Paper"}) << "also without a dialogue panel";
    TapAt({-3, 0});
    EXPECT_TRUE(SoundsPlayed().empty()) << "no talk without a character";
    router->EnableNpcTalk(false);
    TapAt({3, 0});
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(TapRouter, ActsOnlyWhenTheFingerLifts) {
    Box("Ground", "BackGround", {0, 0, 5}, {20, 10});
    vezez->OnSelected();
    log.clear();
    engine::Input::InjectPointer(engine::Input::PointerEvent::Press, ScreenOf({0, 0}));
    Step(3);
    EXPECT_TRUE(log.empty());
    // Lifts at a different point from the press, so the walk's x tells the two apart: 1 for the
    // lift, 0 for the press.
    engine::Input::InjectPointer(engine::Input::PointerEvent::Release, ScreenOf({1, 1}));
    Step();
    ASSERT_EQ(log, std::vector<std::string>{"Vezez:walk"});
    EXPECT_NEAR(vezez->lastWalk.x, 1.0f, 1e-4f);  // where it lifted
}

TEST_F(TapRouter, NoMainCameraNoRouting) {
    Box("Ground", "BackGround", {0, 0, 5}, {20, 10});
    vezez->OnSelected();
    log.clear();
    // The camera object stays in place; only the tag changes.
    engine.Find("Main Camera")->tag = "Untagged";
    TapAt({0, 0});
    EXPECT_TRUE(log.empty());
}

// The lock, the skip flag and the switched-off component.
TEST_F(TapRouter, LockSkipAndSwitchedOff) {
    Box("Ground", "BackGround", {0, 0, 5}, {20, 10});
    vezez->OnSelected();
    log.clear();

    router->EnableObjectLock(true);
    TapAt({0, 0});
    EXPECT_TRUE(log.empty());
    // Raises the skip flag while the lock is still on. Were it left standing, it could swallow the
    // first tap after unlocking.
    router->OnUIButton();
    Step();
    EXPECT_FALSE(router->skipThisFrame) << "the locked router still clears the skip flag";
    router->EnableObjectLock(false);
    TapAt({0, 0});
    EXPECT_EQ(log.size(), 1u);

    // Off (a screen over the world, the dialogue lock): nothing, and the flags keep their values.
    log.clear();
    router->OnUIButton();
    router->SetEnabled(false);
    TapAt({0, 0});
    EXPECT_TRUE(log.empty());
    // TapAt ran two steps, yet the flag is still set: a switched-off router does not spend it,
    // unlike the locked one above.
    EXPECT_TRUE(router->skipThisFrame);
    router->SetEnabled(true);
    TapAt({0, 0});  // the step of the press frame spends the flag
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TapRouter, TheDialogueLockStopsRouting) {
    Box("Ground", "BackGround", {0, 0, 5}, {20, 10});
    vezez->OnSelected();
    log.clear();
    engine::Object* board = Make("BlockBoard");
    board->SetActive(false);
    auto* story = Make("UIStory")->AddComponent<UIStory>();
    story->blockBoard = board;

    story->EnableUILock(true, 0);
    TapAt({0, 0});
    EXPECT_TRUE(log.empty());
    story->EnableUILock(false, 0);
    TapAt({0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"Vezez:walk"});
}

// A button over the world bound to OnUIButton: its press is not a world tap.
TEST_F(TapRouter, ButtonOverTheWorldTakesItsTap) {
    // The scene has its own camera and receiver, so the test makes a new character and looks the
    // receiver up instead of using the fixture's pointers. The orthographic size of 3.6 matches
    // the fixture's, which keeps ScreenOf valid. The ground spans x from -10 to 10 and y from -5
    // to 5, so it also lies beneath the button, and a tap that was not skipped would make Voza
    // walk.
    const char* scene = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 3.6}]},
      {"name": "Input Receiver", "components": [{"type": "InputReceiver"}]},
      {"name": "Ground", "layer": "BackGround", "position": [0, 0, 5],
       "components": [{"type": "BoxCollider2D", "size": [20, 10]}]},
      {"template": "Prefabs/UI/UI Root", "name": "UI Root", "children": [
        {"name": "MenuButton", "layer": "UI", "position": [500, 300, 0],
         "components": [{"type": "UISprite", "width": 100, "height": 100, "collider": true},
                        {"type": "UIButton", "onClick": [
                          {"target": "Input Receiver", "component": "InputReceiver", "method": "OnUIButton"}]}]}]}
    ]})";
    ASSERT_TRUE(LoadScene(scene));
    ProbeActor* voza = Character("Voza", "MainActor", {-5, 0, 0});
    voza->OnSelected();
    log.clear();

    TapAt({5, 3});  // screen (1140, 660): the button's middle
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(engine.FindObjectOfType<InputReceiver>()->skipThisFrame) << "spent in the button's own frame";
    // A second tap on the button must raise the flag afresh, since the first one has been spent.
    TapAt({5, 3});
    EXPECT_TRUE(log.empty());
    TapAt({-2, -2});  // beside the button, the next frame
    EXPECT_EQ(log, std::vector<std::string>{"Voza:walk"});
}

TEST_F(TapRouter, IsTheInstanceUntilDestroyed) {
    EXPECT_EQ(InputReceiver::instance, router);
    engine::Destroy(router->object());
    // The instance is checked after a step, once the destruction has been carried out.
    Step();
    EXPECT_EQ(InputReceiver::instance, nullptr);
}

}  // namespace
