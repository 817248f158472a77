#pragma once
// The vocabulary a scene's story script is written in, beside the director's
// stage operations: its own story codes as a table, the names its steps use
// by text (for the content check), walk and placement lists, and the timings
// of a blackout and of a glide. See StoryTrigger_Base for the operations.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEnums.h"

namespace engine {
class AnimationCurve;
}  // namespace engine
class StoryTrigger_Base;

// One of a script's own story codes: the whole code text, matched exactly and
// case-sensitively after the director's common codes ran.
struct StoryCode {
    std::string code;
    std::function<void(StoryTrigger_Base&)> run;  // none: the code is known and does nothing
};
using StoryCodeTable = std::vector<StoryCode>;

// A script's table from handlers of its own class: member functions or
// lambdas taking the script, e.g.
//   static const StoryCodeTable table = MakeStoryCodes<StoryTrigger_Home>({
//       {"ShowCrossRoad", &StoryTrigger_Home::OnShowCrossRoad},
//       {"ChichiYoyoMove", nullptr}});
template <class Script>
StoryCodeTable MakeStoryCodes(
    std::initializer_list<std::pair<const char*, std::function<void(Script&)>>> codes) {
    StoryCodeTable table;
    for (const auto& [code, handler] : codes) {
        StoryCode entry{code, nullptr};
        if (handler)
            entry.run = [handler](StoryTrigger_Base& s) { handler(static_cast<Script&>(s)); };
        table.push_back(std::move(entry));
    }
    return table;
}

// A state a script plays on a character, or a child of a character it switches.
struct CharacterName {
    CharacterType character = CharacterType::None;
    std::string name;
    // For a state: the controller it is in when not the character's own (a
    // costume the character wears during some quests); "" for its own.
    std::string controller;
};

// Every name a script's steps use by text. The content check finds each one
// in the script's scene (or in content), so that a misspelt name is caught
// before a player meets it.
struct StoryNeeds {
    std::vector<std::string> anchors;             // children (or "a/b" paths) of the script's object
    std::vector<CharacterType> characters;        // characters the scene loader lists
    std::vector<std::string> objects;             // objects of the scene, by name
    std::vector<CharacterName> states;            // animator states of a character of the scene
    std::vector<CharacterName> characterChildren; // children of a character ("Shadow_Sit")
    std::vector<std::string> sounds;              // clips of the sound player
    std::vector<std::string> curves;              // named curves of the scene's curve list
    std::vector<std::string> templates;           // object templates by resource path
};

// Anchor names from a numbered pattern: StoryAnchors("Pos_{0:00}", 1, 6)
// gives "Pos_01" to "Pos_06"; "Pos{0:00}" gives "Pos01" and on.
std::vector<std::string> StoryAnchors(const std::string& pattern, int first, int last);

// A walk to an anchor (the anchor's position is read when the list is run).
struct ActorWalk {
    CharacterType character = CharacterType::None;
    std::string anchor;
    float speed = 1;            // world units a second, for this walk
    float delay = 0;            // seconds from the call
    float animationSpeed = 1;   // 1 leaves the animation speed alone
};

// A character put at an anchor.
struct ActorPlace {
    CharacterType character = CharacterType::None;
    std::string anchor;
    std::string state;          // played after the placing; "" plays nothing
    bool onGround = true;       // raised by half the box collider's height
};

// The timings of a blackout: wait, fade to black, hold, rearrange, fade back.
struct BlackoutTiming {
    float wait = 0;         // seconds before the fade to black begins
    float darken = 1.25f;   // seconds the fade to black takes
    float hold = 1.5f;      // seconds from the fade's start to the rearrangement
    float clear = 1;        // seconds the fade back takes
    float clearDelay = 0;   // seconds between the rearrangement and the fade back
};

// A glide of an object to a point: a straight line, or with a height curve
// an arc; a speed curve changes the pace along the way.
struct GlideTiming {
    float seconds = 1;                                 // the flight's length at pace 1
    float delay = 0;                                   // before the start and end are read
    const engine::AnimationCurve* pace = nullptr;      // pace by progress 0..1; none: 1 throughout
    const engine::AnimationCurve* height = nullptr;    // lift by progress; none: no lift
    float lift = 0;                                    // world units at a height value of 1
};
